# cmake -DIN=<file> -DOUT=<cpp> -P embed_file.cmake: writes the bytes of IN as the array
# behind eng::EmbeddedFontData() (see embedded_font.hpp).
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
get_filename_component(name ${IN} NAME)
file(WRITE ${OUT} "// Generated from ${name} by embed_file.cmake; do not edit.\n"
                  "#include \"engine/render/embedded_font.hpp\"\n\n"
                  "namespace eng {\nnamespace {\nconst unsigned char kData[${size}] = {\n${bytes}};\n}  // namespace\n\n"
                  "std::span<const unsigned char> EmbeddedFontData() { return {kData, sizeof kData}; }\n\n"
                  "}  // namespace eng\n")
