# Writes the build's version into the service worker copied to ${SITE}: a hash of the files it
# caches, so that a new build (and only a new build) makes the browser fetch them again.
set(hashed "")
foreach(file index.html style.css page.js manifest.webmanifest gloomhold.js gloomhold.wasm gloomhold.data)
  file(SHA256 "${SITE}/${file}" sum)
  string(APPEND hashed "${sum}")
endforeach()
string(SHA256 version "${hashed}")
string(SUBSTRING "${version}" 0 16 version)
file(READ "${SITE}/sw.js" worker)
string(REPLACE "@GLOOMHOLD_BUILD@" "${version}" worker "${worker}")
file(WRITE "${SITE}/sw.js" "${worker}")
