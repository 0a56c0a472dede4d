# cmake -DOUT=<file.cpp> -DIMAGES="<a.png;b.png>" -P EmbedImages.cmake
# Writes a C++ source holding each PNG as a byte array, named by its file
# name without the extension, and the table that finds them by name.
set(body "// Generated at build time from resources/*.png. Do not edit.\n#include <cstddef>\n#include \"resources/Resources.h\"\n\nnamespace {\n")
set(table "")
foreach(img IN LISTS IMAGES)
    get_filename_component(name "${img}" NAME_WE)
    file(READ "${img}" hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
    string(APPEND body "const unsigned char img_${name}[${size}] = {\n${bytes}\n};\n")
    string(APPEND table "    {\"${name}\", img_${name}, sizeof img_${name}},\n")
endforeach()
string(APPEND body "}  // namespace\n\nconst EmbeddedImage kEmbeddedImages[] = {\n${table}    {nullptr, nullptr, 0},\n};\n")
file(WRITE "${OUT}.tmp" "${body}")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
