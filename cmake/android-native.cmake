# Settings of the native Android build (presets android-arm64 and android-armv7), read right
# after project() through CMAKE_PROJECT_INCLUDE. The NDK's own toolchain file does the cross
# compiling; this file checks the inputs and builds SDL2 and its image, font and sound
# libraries from their sources, so that the engine's SDL backend finds their targets:
#   ANDROID_NDK_HOME            the NDK (the presets read the toolchain file from it)
#   BC_SDL2_SOURCE_DIR          SDL2 sources (2.0.22 or later)
#   BC_SDL2_IMAGE_SOURCE_DIR    SDL2_image sources (2.6 or later)
#   BC_SDL2_TTF_SOURCE_DIR      SDL2_ttf sources (2.20 or later)
#   BC_SDL2_MIXER_SOURCE_DIR    SDL2_mixer sources (2.6 or later)
# Each may be given as a cache variable or as an environment variable of the same name.
if(NOT ANDROID)
  return()
endif()

if(NOT ANDROID_ABI MATCHES "^(arm64-v8a|armeabi-v7a)$")
  message(FATAL_ERROR "android: ANDROID_ABI must be arm64-v8a or armeabi-v7a, not '${ANDROID_ABI}'")
endif()

foreach(library SDL2 SDL2_IMAGE SDL2_TTF SDL2_MIXER)
  set(variable BC_${library}_SOURCE_DIR)
  if(NOT ${variable} AND DEFINED ENV{${variable}})
    set(${variable} $ENV{${variable}})
  endif()
  if(NOT ${variable} OR NOT EXISTS ${${variable}}/CMakeLists.txt)
    message(FATAL_ERROR "android: set ${variable} to the ${library} source folder "
                        "(it has no CMakeLists.txt: '${${variable}}')")
  endif()
endforeach()

# SDL's Java side loads libSDL2.so and the game's libmain.so; SDL must be a shared library of
# its own because it has a JNI_OnLoad of its own, as the game's library has.
set(SDL_SHARED ON CACHE BOOL "" FORCE)
set(SDL_STATIC OFF CACHE BOOL "" FORCE)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
# Only the formats the game uses: PNG images, MP3 sounds.
set(SDL2MIXER_OPUS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_FLAC OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MOD OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MIDI OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_VORBIS OFF CACHE BOOL "" FORCE)
set(SDL2MIXER_MP3 ON CACHE BOOL "" FORCE)

add_subdirectory(${BC_SDL2_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/SDL2 EXCLUDE_FROM_ALL)
add_subdirectory(${BC_SDL2_IMAGE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/SDL2_image
                 EXCLUDE_FROM_ALL)
add_subdirectory(${BC_SDL2_TTF_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/SDL2_ttf
                 EXCLUDE_FROM_ALL)
add_subdirectory(${BC_SDL2_MIXER_SOURCE_DIR} ${CMAKE_BINARY_DIR}/third_party/SDL2_mixer
                 EXCLUDE_FROM_ALL)
