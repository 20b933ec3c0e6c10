# cmake -DINPUT=file -DOUTPUT=source.cpp -DNAME=kName -P EmbedFile.cmake
# Writes INPUT's bytes as `const unsigned char kName[]` and `const std::size_t kNameSize`.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line.
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
get_filename_component(from ${INPUT} NAME)
file(WRITE ${OUTPUT}.new "// The bytes of ${from}, written by the build (cmake/EmbedFile.cmake).
#include <cstddef>

namespace throng {

extern const unsigned char ${NAME}[];
extern const std::size_t ${NAME}Size;
const unsigned char ${NAME}[] = {
    ${bytes}
};
const std::size_t ${NAME}Size = sizeof(${NAME});

} // namespace throng
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
