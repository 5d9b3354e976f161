# Packs the asset folder into one package per image set for the page:
#   assets-1x.data/.js  the 1x images and every other file
#   assets-2x.data/.js  the 2x images and every other file
# Each unpacks under /assets in the virtual file system, so the game sees the usual layout.
# A package is rebuilt only when a file in it is newer than the package.
#   cmake -DASSET_DIR=... -DOUT_DIR=... -DPACKAGER=file_packager.py -DPYTHON=python3 -P this
foreach(var ASSET_DIR OUT_DIR PACKAGER PYTHON)
  if(NOT ${var})
    message(FATAL_ERROR "package_assets: ${var} is not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY ${ASSET_DIR})
  message(FATAL_ERROR "package_assets: no asset folder at ${ASSET_DIR}")
endif()
file(MAKE_DIRECTORY ${OUT_DIR})

# Files at the top of the folder (sounds, particle lists, the font); hidden files are the
# generator's bookkeeping.
file(GLOB top_entries LIST_DIRECTORIES true RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
set(top_files)
foreach(entry ${top_entries})
  if(NOT IS_DIRECTORY ${ASSET_DIR}/${entry} AND NOT entry MATCHES "^\\.")
    list(APPEND top_files ${entry})
  endif()
endforeach()

foreach(set 1x 2x)
  set(data ${OUT_DIR}/assets-${set}.data)
  set(loader ${OUT_DIR}/assets-${set}.js)
  set(arguments)
  set(inputs)
  foreach(file ${top_files})
    list(APPEND arguments "${ASSET_DIR}/${file}@/assets/${file}")
    list(APPEND inputs ${ASSET_DIR}/${file})
  endforeach()
  if(IS_DIRECTORY ${ASSET_DIR}/${set})
    list(APPEND arguments "${ASSET_DIR}/${set}@/assets/${set}")
    file(GLOB_RECURSE images ${ASSET_DIR}/${set}/*)
    list(APPEND inputs ${images})
  endif()

  set(stale FALSE)
  if(NOT EXISTS ${data} OR NOT EXISTS ${loader})
    set(stale TRUE)
  else()
    foreach(input ${inputs})
      if(${input} IS_NEWER_THAN ${data})
        set(stale TRUE)
        break()
      endif()
    endforeach()
  endif()
  if(NOT stale)
    continue()
  endif()

  list(LENGTH inputs count)
  message(STATUS "Packing ${count} files into assets-${set}.data")
  execute_process(
    COMMAND ${PYTHON} ${PACKAGER} ${data} --preload ${arguments} --use-preload-plugins
            --js-output=${loader} --no-node
    WORKING_DIRECTORY ${OUT_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    file(REMOVE ${data} ${loader})
    message(FATAL_ERROR "package_assets: file_packager failed for the ${set} set")
  endif()
endforeach()
