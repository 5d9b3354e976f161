# Writes sw.js from its template: @CACHE_VERSION@ becomes a digest of every file the site serves
# (so the cache is replaced exactly when something changed) and @CORE_FILES@ the list of files
# the worker stores when it installs (everything but the asset packages, which the page names
# itself because a device downloads only one of them). version.js gives the page the same digest,
# so that it can tell its own build from a newer worker's.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P this
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE served RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM served sw.js version.js)
list(FILTER served EXCLUDE REGEX "(^|/)\\.")  # bookkeeping of the build, not served content
list(FILTER served EXCLUDE REGEX "\\.(br|gz)$")  # compressed copies: the same files, not URLs
list(SORT served)
set(digest_input "")
set(core "")
foreach(file ${served})
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND digest_input "${file} ${hash}\n")
  if(NOT file MATCHES "^assets-")
    string(APPEND core "  \"${file}\",\n")
  endif()
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 CACHE_VERSION)
string(APPEND core "  \"version.js\",\n")
set(CORE_FILES "${core}")
file(CONFIGURE OUTPUT ${SITE_DIR}/version.js
     CONTENT "self.burgerBuildVersion = \"${CACHE_VERSION}\";\n" @ONLY)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
