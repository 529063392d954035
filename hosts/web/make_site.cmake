# Writes the site, a folder for any static web server: the page as index.html, the
# manifest, the icons, and the service worker with each of the others' SHA-256 and
# its cache named after a hash of them all and of its own text, so that the same files
# give the same worker and a new build a new one (no time goes in). The manifest's name is the program's title, from VALUES (what
# sf_page_values printed).
#   cmake -DPAGE=index.html -DSITE_DIR=hosts/web/site -DICONS=icons
#         -DVALUES=page_values.cmake -DOUT=site -P make_site.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fill_marks.cmake)
include(${VALUES})
set(icons icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY_FILE ${PAGE} ${OUT}/index.html)
file(READ ${SITE_DIR}/manifest.webmanifest manifest)
fill_marks(manifest "${SITE_DIR}/manifest.webmanifest" TITLE TITLE_JSON)
file(WRITE ${OUT}/manifest.webmanifest "${manifest}")
set(files index.html manifest.webmanifest)
foreach(icon ${icons})
  file(COPY_FILE ${ICONS}/${icon} ${OUT}/${icon})
  list(APPEND files ${icon})
endforeach()
# The worker's own text goes into its version too: a new worker is a new cache.
file(SHA256 ${SITE_DIR}/sw.js sums)
string(APPEND sums "  sw.js\n")
set(list "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND sums "${sum}  ${f}\n")
  string(APPEND list "'${f}': '${sum}', ")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ", $" "" list "${list}")
file(READ ${SITE_DIR}/sw.js worker)
fill_marks(worker "${SITE_DIR}/sw.js" VERSION version FILES list)
file(WRITE ${OUT}/sw.js "${worker}")
