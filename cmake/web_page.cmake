# The page: build-web/page/ holds everything a static web server needs
# (index.html, page.js, timbertoss.js, timbertoss.wasm, timbertoss.data).
set(TT_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
add_executable(timbertoss ${CMAKE_SOURCE_DIR}/app/web/web_main.cpp ${CMAKE_SOURCE_DIR}/app/web/web_loop.cpp)
target_link_libraries(timbertoss PRIVATE tt_app tt_web)
set_target_properties(timbertoss PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TT_PAGE_DIR} SUFFIX ".js")
target_link_options(timbertoss PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sMALLOC=emmalloc
  -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js -lopenal
  --pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/packed_assets@/assets"
  "SHELL:--preload-file ${TT_FONT_ATLAS}@/ui_font.atlas")
set_property(TARGET timbertoss APPEND PROPERTY LINK_DEPENDS ${TT_FONT_ATLAS})
set_property(TARGET timbertoss APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/pre.js)
if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  # Small over fast: a phone on a mobile connection waits for every byte.
  target_compile_options(tt_engine PRIVATE -Oz)
  target_compile_options(tt_game PRIVATE -Oz)
  target_compile_options(tt_web PRIVATE -Oz)
  target_link_options(timbertoss PRIVATE -Oz -g0)
  # Closure takes a third off the page's JavaScript gzip'd. Its compiler
  # comes from the npm registry (scripts/deps.sh) and runs on Java; without
  # it the page is the same, only larger.
  set(TT_CLOSURE ${CMAKE_SOURCE_DIR}/tools/web/closure)
  find_program(TT_JAVA java)
  if(TT_JAVA AND EXISTS ${CMAKE_SOURCE_DIR}/tools/web/node_modules/google-closure-compiler-java/compiler.jar)
    target_link_options(timbertoss PRIVATE --closure 1)
    set_property(TARGET timbertoss PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${TT_CLOSURE}")
  else()
    message(WARNING "No Closure compiler (scripts/deps.sh installs it in tools/web): the page's JavaScript stays unclosured")
  endif()
endif()
# Link-time optimisation takes some 20 KB off the gzip'd page, and a relink
# (one file changed) takes under a minute since reflection became data: the
# page is built as it is published. -DTT_WEB_LTO=OFF for quicker relinks.
option(TT_WEB_LTO "Link-time optimisation of the browser build" ON)
if(TT_WEB_LTO)
  foreach(target tt_engine tt_game tt_app tt_web timbertoss)
    target_compile_options(${target} PRIVATE -flto)
  endforeach()
  target_link_options(timbertoss PRIVATE -flto)
endif()

# The data changes without the code: repack when any asset does. The
# package holds the assets minified (scripts/pack-assets), which takes some
# 10 KB off the gzip'd page.
file(GLOB_RECURSE TT_PACKED_ASSETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(TT_PACKED_STAMP ${CMAKE_BINARY_DIR}/packed_assets.stamp)
add_custom_command(OUTPUT ${TT_PACKED_STAMP}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/pack-assets ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/packed_assets
  COMMAND ${CMAKE_COMMAND} -E touch ${TT_PACKED_STAMP}
  DEPENDS ${TT_PACKED_ASSETS} ${CMAKE_SOURCE_DIR}/scripts/pack-assets
  COMMENT "Packing the assets minified for the page")
add_custom_target(tt_packed_assets DEPENDS ${TT_PACKED_STAMP})
add_dependencies(timbertoss tt_packed_assets)
set_property(TARGET timbertoss APPEND PROPERTY LINK_DEPENDS ${TT_PACKED_STAMP})

# Copied whenever they change, without relinking the game.
set(TT_PAGE_FILES)
foreach(page_file index.html page.js manifest.webmanifest)
  add_custom_command(OUTPUT ${TT_PAGE_DIR}/${page_file}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/${page_file} ${TT_PAGE_DIR}/${page_file}
    DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${page_file})
  list(APPEND TT_PAGE_FILES ${TT_PAGE_DIR}/${page_file})
endforeach()
add_custom_target(tt_page_files ALL DEPENDS ${TT_PAGE_FILES})

# The icons, painted by the game's own code (app/icon_art.cpp) with a
# helper built for this machine, like the font baker.
set(TT_MAKE_ICONS ${CMAKE_BINARY_DIR}/host/make_icons)
add_custom_command(OUTPUT ${TT_MAKE_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${TT_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} -I/usr/include/stb
          ${CMAKE_SOURCE_DIR}/tools/make_icons.cpp ${CMAKE_SOURCE_DIR}/app/icon_art.cpp -o ${TT_MAKE_ICONS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icons.cpp ${CMAKE_SOURCE_DIR}/app/icon_art.cpp ${CMAKE_SOURCE_DIR}/app/icon_art.h
  COMMENT "Building the icon painter for this machine")
add_custom_command(OUTPUT ${TT_PAGE_DIR}/favicon.ico ${TT_PAGE_DIR}/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_PAGE_DIR}
  COMMAND ${TT_MAKE_ICONS} ${TT_PAGE_DIR}
  DEPENDS ${TT_MAKE_ICONS}
  COMMENT "Painting the page's icons")
add_custom_target(tt_page_icons ALL DEPENDS ${TT_PAGE_DIR}/favicon.ico ${TT_PAGE_DIR}/icon-192.png)

# The service worker with this build's version, and the precompressed files
# (scripts/web_app.py); after every build, since it hashes what was built.
add_custom_target(tt_web_app ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web_app.py ${TT_PAGE_DIR} ${CMAKE_SOURCE_DIR}/app/web/sw.js
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web_app.py ${CMAKE_SOURCE_DIR}/app/web/sw.js
  COMMENT "Versioning the service worker and precompressing the page"
  VERBATIM)
add_dependencies(tt_web_app timbertoss tt_page_files tt_page_icons)
