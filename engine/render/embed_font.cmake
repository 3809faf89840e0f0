# The UI font is compiled into the renderer, so neither the desktop game nor the web build
# reads a font file at run time. Included from engine/CMakeLists.txt after throng_render.
set(THRONG_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "TrueType font baked into the UI atlas (Debian: fonts-dejavu-core)")
if(NOT EXISTS ${THRONG_FONT_FILE})
  message(FATAL_ERROR "UI font ${THRONG_FONT_FILE} not found: install fonts-dejavu-core")
endif()
set(THRONG_FONT_CPP ${CMAKE_CURRENT_BINARY_DIR}/embedded_font_data.cpp)
add_custom_command(
  OUTPUT ${THRONG_FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -DIN=${THRONG_FONT_FILE} -DOUT=${THRONG_FONT_CPP}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake
  DEPENDS ${THRONG_FONT_FILE} ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake
  COMMENT "Embedding the UI font")
target_sources(throng_render PRIVATE ${THRONG_FONT_CPP})
