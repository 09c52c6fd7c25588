# cmake -DDIR=<the site> -DTEMPLATE=<sw.js.in> -P WriteServiceWorker.cmake: writes sw.js, its
# cache named after a digest of the site's files, so that every build replaces the last.
set(_all "")
foreach(f index.html Varnel.js Varnel.wasm Varnel.data manifest.json icon-192.png icon-512.png
        fonts/LiberationSans-Italic.ttf fonts/LiberationSans-BoldItalic.ttf)
  file(SHA256 ${DIR}/${f} _sum)
  string(APPEND _all "${_sum}")
endforeach()
string(SHA256 _digest "${_all}")
string(SUBSTRING ${_digest} 0 16 VARNEL_WEB_BUILD)
configure_file(${TEMPLATE} ${DIR}/sw.js @ONLY)
