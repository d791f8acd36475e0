# The browser build compiles against emscripten's own sysroot, so the host's
# /usr/include (glibc, libstdc++) must stay out of its include path. The two
# header-only libraries the engine uses come from Debian's packages all the
# same: each one is reached through a folder that holds only its headers.
set(TT_WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${TT_WEB_HOST_HEADERS})
if(NOT EXISTS /usr/include/nlohmann/json.hpp)
  message(FATAL_ERROR "nlohmann-json3-dev is missing: run scripts/deps.sh")
endif()
file(CREATE_LINK /usr/include/nlohmann ${TT_WEB_HOST_HEADERS}/nlohmann SYMBOLIC)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${TT_WEB_HOST_HEADERS})
# The page runs on one thread; nothing to link.
add_library(Threads::Threads INTERFACE IMPORTED)

# Wasm exceptions: the loader and the preferences catch what bad data throws,
# and the wasm form costs nothing on the paths that do not throw.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# Debian's emscripten finds its JavaScript tools (acorn, ...) in Debian's node
# module folder; a node from elsewhere does not look there by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The font baker runs during the build, so it is built for this machine, not
# for the browser.
find_program(TT_HOST_CXX NAMES g++ c++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(TT_BAKE_FONT ${CMAKE_BINARY_DIR}/host/bake_font)
set(TT_BAKE_FONT_TARGET ${TT_BAKE_FONT})
add_custom_command(OUTPUT ${TT_BAKE_FONT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${TT_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR} -I/usr/include/stb
          ${CMAKE_SOURCE_DIR}/tools/bake_font.cpp ${CMAKE_SOURCE_DIR}/engine/render/font_atlas.cpp -o ${TT_BAKE_FONT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/bake_font.cpp ${CMAKE_SOURCE_DIR}/engine/render/font_atlas.cpp
          ${CMAKE_SOURCE_DIR}/engine/render/font_atlas.h ${CMAKE_SOURCE_DIR}/engine/render/text_layout.h
  COMMENT "Building the font baker for this machine")
