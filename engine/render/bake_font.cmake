# The UI font is baked into distance fields by tools/font_baker.cpp while building, and the
# renderer compiles the result in: no program reads, ships or rasterises a font file. In the
# web build the baker is a node program like the tests (the toolchain's emulator runs it).
# Included from engine/CMakeLists.txt after throng_render.
set(THRONG_UI_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH
    "TrueType font baked into the UI atlas (Debian: fonts-dejavu-core)")
if(NOT EXISTS ${THRONG_UI_FONT})
  message(FATAL_ERROR "UI font ${THRONG_UI_FONT} not found: install fonts-dejavu-core")
endif()
add_executable(throng-font-baker ${PROJECT_SOURCE_DIR}/tools/font_baker.cpp)
target_link_libraries(throng-font-baker PRIVATE throng_header_libs)
throng_node_program(throng-font-baker REAL_FILES)
set(THRONG_FONT_CPP ${CMAKE_CURRENT_BINARY_DIR}/baked_font_data.cpp)
add_custom_command(
  OUTPUT ${THRONG_FONT_CPP}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:throng-font-baker> ${THRONG_UI_FONT} ${THRONG_FONT_CPP}
  DEPENDS throng-font-baker ${THRONG_UI_FONT}
  COMMENT "Baking the UI font")
target_sources(throng_render PRIVATE ${THRONG_FONT_CPP})
