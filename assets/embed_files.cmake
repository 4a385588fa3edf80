# Writes a C++ source that holds every file of FILES as a byte array: its bytes,
# one zero byte, then its length as a 32-bit little-endian number.
# Run as: cmake -DNAMES=a;b -DFILES=/x/a.bin;/x/b.bin -DOUTPUT=out.cpp -P embed_files.cmake

set(text "// Generated from assets/data at build time; edit the files there.\n")
string(APPEND text "#include \"assets/embedded.h\"\n\nnamespace {\n\n")
set(cases "")
foreach(name file IN ZIP_LISTS NAMES FILES)
  file(SIZE ${file} size)
  file(READ ${file} hex HEX)
  math(EXPR b0 "${size} & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b1 "(${size} >> 8) & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b2 "(${size} >> 16) & 255" OUTPUT_FORMAT HEXADECIMAL)
  math(EXPR b3 "(${size} >> 24) & 255" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  # 32 bytes a line (CMake's regex has no counted repeat).
  string(REPEAT "0x..," 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  string(APPEND text "const uint8_t ${name}Bytes[] = {\n${hex}\n0x00, ${b0}, ${b1}, ${b2}, ${b3}};\n\n")
  string(APPEND cases "        case EmbeddedName::${name}: return fileOf(${name}Bytes, sizeof ${name}Bytes);\n")
endforeach()
string(APPEND text "// The length is read back from the stored trailer, as any reader of the layout would.
EmbeddedFile fileOf(const uint8_t* bytes, uint32_t stored)
{
    const uint8_t* trailer = bytes + stored - 4;
    const uint32_t length = uint32_t(trailer[0]) | uint32_t(trailer[1]) << 8 |
                            uint32_t(trailer[2]) << 16 | uint32_t(trailer[3]) << 24;
    return {bytes, length};
}

}  // namespace

EmbeddedFile embeddedFile(EmbeddedName name)
{
    switch (name) {
${cases}    }
    return {nullptr, 0};
}
")
file(WRITE ${OUTPUT}.tmp "${text}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
