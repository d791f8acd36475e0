# The browser build.

# The browser backend, with the GLES2 device and the OpenAL device that the
# desktop uses too: WebGL 1 is GLES 2, and emscripten's OpenAL plays on WebAudio.
file(GLOB TT_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/web/*.cpp)
file(GLOB TT_SHARED_GL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/platform/desktop/gl_*.cpp)
add_library(tt_web STATIC ${TT_WEB_SOURCES} ${TT_SHARED_GL_SOURCES}
            ${CMAKE_SOURCE_DIR}/engine/platform/desktop/openal_audio_device.cpp)
target_link_libraries(tt_web PUBLIC tt_engine)
# The page's file system holds the atlas at its root (packed with the page).
target_compile_definitions(tt_web PUBLIC TT_HAS_WEB=1 TT_FONT_ATLAS="/ui_font.atlas")
add_dependencies(tt_web tt_font_atlas)
# The app's frame helper draws through the GLES2 device here too.
target_link_libraries(tt_app PUBLIC tt_web)

include(cmake/web_page.cmake)
