# Copies the page and the manifest into the site and names the service worker's cache after
# the module it serves, so that a new build replaces the old one in players' caches.
file(SHA256 ${WASM} hash)
string(SUBSTRING ${hash} 0 16 LONGSHOT_BUILD_ID)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
# The page counts the module's and the data's bytes against their sizes as built: a compressed
# transfer's Content-Length counts other bytes.
file(SIZE ${WASM} LONGSHOT_WASM_BYTES)
get_filename_component(site_dir ${WASM} DIRECTORY)
file(SIZE ${site_dir}/longshot.data LONGSHOT_DATA_BYTES)
configure_file(${SOURCE}/index.html ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/manifest.webmanifest ${SITE}/manifest.webmanifest COPYONLY)
configure_file(${SOURCE}/audio-worklet.js ${SITE}/audio-worklet.js COPYONLY)
