# Packs the asset folder for the page in stages, per image set:
#   assets-<set>-first.data/.js  what the title screen needs (listed in first_screen.txt)
#   assets-<set>-play.data/.js   what the level map and level 1 need (play_screen.txt), and every
#                                other file beside the image sets (sounds, particle lists)
#   assets-music.data/.js        the music, the same for both sets
#   assets-<set>-rest.data/.js   every other image of the set
# Images go in as WebP (webp_copies.py writes them into WEBP_DIR): NAME.png becomes NAME.webp,
# which the engine finds under the PNG's name.
# All unpack under /assets in the virtual file system, so the game sees the usual layout. A
# device downloads the packages of one set and the music: the first before the game starts, the
# others one after the other while the title plays; PLAY answers once the play package is in. A
# package is rebuilt only when one of its files is newer than it.
#   cmake -DASSET_DIR=... -DOUT_DIR=... -DSTATE_DIR=... -DFIRST_LIST=first_screen.txt
#         -DPLAY_LIST=play_screen.txt -DWEBP_DIR=... -DWEBP_TOOL=webp_copies.py
#         -DPACKAGER=file_packager.py -DPYTHON=python3
#         -P package_assets.cmake
# STATE_DIR keeps the file list of each package, so a removed file also repacks.
cmake_minimum_required(VERSION 3.25)
foreach(var ASSET_DIR OUT_DIR STATE_DIR FIRST_LIST PLAY_LIST WEBP_DIR WEBP_TOOL PACKAGER PYTHON)
  if(NOT ${var})
    message(FATAL_ERROR "package_assets: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${ASSET_DIR})
  message(FATAL_ERROR "package_assets: no asset folder at ${ASSET_DIR}")
endif()
file(MAKE_DIRECTORY ${OUT_DIR} ${STATE_DIR})
execute_process(COMMAND ${PYTHON} ${WEBP_TOOL} ${ASSET_DIR} ${WEBP_DIR} RESULT_VARIABLE webp_result)
if(NOT webp_result EQUAL 0)
  message(FATAL_ERROR "package_assets: the WebP copies could not be written")
endif()

# The names of a list file: one a line, blank lines and # comments skipped.
function(read_names list_file out)
  file(STRINGS ${list_file} lines)
  set(names)
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line AND NOT line MATCHES "^#")
      list(APPEND names ${line})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()
read_names(${FIRST_LIST} first_names)
read_names(${PLAY_LIST} play_names)
# Played from the title on, but not needed for it: the game starts it when it arrives.
set(music_names BG.mp3)

# Files at the top of the folder (sounds, particle lists, the font); hidden files are the
# generator's bookkeeping, and build-system files are not assets.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
set(top_files)
foreach(entry ${top_entries})
  if(IS_DIRECTORY ${ASSET_DIR}/${entry} OR entry MATCHES "^\\." OR entry MATCHES "\\.(cmake|stamp)$")
    continue()
  endif()
  list(APPEND top_files ${entry})
endforeach()

# `out` becomes `"PATH":{"opaque":...,"box":[...]},` from the shape file webp_copies.py wrote
# beside a picture's copy ("OPAQUE LEFT TOP RIGHT BOTTOM"), the form the page's loader reads.
function(image_shape shape_file path out)
  file(STRINGS ${shape_file} line LIMIT_COUNT 1)
  if(NOT line MATCHES "^([01]) ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+)$")
    message(FATAL_ERROR "package_assets: ${shape_file} holds no shape")
  endif()
  set(opaque false)
  if(CMAKE_MATCH_1 STREQUAL "1")
    set(opaque true)
  endif()
  set(${out} "\"${path}\":{\"opaque\":${opaque},\"box\":[${CMAKE_MATCH_2},${CMAKE_MATCH_3},${CMAKE_MATCH_4},${CMAKE_MATCH_5}]},"
      PARENT_SCOPE)
endfunction()

function(pack name files)
  set(data ${OUT_DIR}/${name}.data)
  set(loader ${OUT_DIR}/${name}.js)
  set(arguments)
  set(stale FALSE)
  if(NOT EXISTS ${data} OR NOT EXISTS ${loader} OR ${FIRST_LIST} IS_NEWER_THAN ${data} OR
     ${PLAY_LIST} IS_NEWER_THAN ${data})
    set(stale TRUE)
  endif()
  set(shapes)
  foreach(relative ${files})
    # An image's WebP copy stands in for it.
    string(REGEX REPLACE "\\.png$" ".webp" as_webp "${relative}")
    if(NOT as_webp STREQUAL relative AND EXISTS ${WEBP_DIR}/${as_webp})
      set(source ${WEBP_DIR}/${as_webp})
      set(relative ${as_webp})
      image_shape(${source}.shape "/assets/${relative}" shape)
      string(APPEND shapes "${shape}")
    else()
      set(source ${ASSET_DIR}/${relative})
    endif()
    list(APPEND arguments "${source}@/assets/${relative}")
    if(${source} IS_NEWER_THAN ${data})
      set(stale TRUE)
    endif()
  endforeach()
  # The file list itself may change without any file being newer (a file deleted).
  string(SHA256 list_key "${files}")
  set(key_file ${STATE_DIR}/${name}.files)
  if(EXISTS ${key_file})
    file(READ ${key_file} old_key)
  else()
    set(old_key "")
  endif()
  if(NOT old_key STREQUAL list_key)
    set(stale TRUE)
  endif()
  if(NOT stale)
    return()
  endif()
  list(LENGTH files count)
  message(STATUS "Packing ${count} files into ${name}.data")
  execute_process(
    COMMAND ${PYTHON} ${PACKAGER} ${data} --preload ${arguments} --use-preload-plugins
            --js-output=${loader} --no-node
    WORKING_DIRECTORY ${OUT_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE ${data} ${loader})
    message(FATAL_ERROR "package_assets: file_packager failed for ${name}")
  endif()
  # What the renderer may skip in each picture, known before any of them is decoded.
  if(shapes)
    string(REGEX REPLACE ",$" "" shapes "${shapes}")
    file(APPEND ${loader} "\n// The package's pictures: opaque or not, and the box of visible pixels.\n"
         "Object.assign(Module[\"stageImageShapes\"] || (Module[\"stageImageShapes\"] = {}), {${shapes}});\n")
  endif()
  file(WRITE ${key_file} "${list_key}")
endfunction()

set(music)
foreach(file ${top_files})
  if(file IN_LIST music_names)
    list(APPEND music ${file})
  endif()
endforeach()
pack(assets-music "${music}")

foreach(set 1x 2x)
  set(first)
  set(play)
  set(rest)
  foreach(file ${top_files})
    if(file IN_LIST first_names)
      list(APPEND first ${file})
    elseif(NOT file IN_LIST music_names)
      list(APPEND play ${file})
    endif()
  endforeach()
  file(GLOB_RECURSE images RELATIVE ${ASSET_DIR} ${ASSET_DIR}/${set}/*)
  list(SORT images)
  foreach(image ${images})
    get_filename_component(image_name ${image} NAME)
    if(image_name IN_LIST first_names)
      list(APPEND first ${image})
    elseif(image_name IN_LIST play_names)
      list(APPEND play ${image})
    else()
      list(APPEND rest ${image})
    endif()
  endforeach()
  foreach(name ${first_names} ${play_names})
    if(NOT name IN_LIST top_files AND NOT EXISTS ${ASSET_DIR}/${set}/${name})
      message(WARNING "package_assets: ${name} (listed for an early stage) is not among the assets")
    endif()
  endforeach()
  pack(assets-${set}-first "${first}")
  pack(assets-${set}-play "${play}")
  pack(assets-${set}-rest "${rest}")
endforeach()
