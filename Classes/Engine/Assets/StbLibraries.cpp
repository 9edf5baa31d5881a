// The one translation unit that compiles stb's font, image and PNG writing code. Their sources are
// not ours to keep warning-free, so our warnings are off here and only here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

// Files come through Assets (the browser reads them from its packed file system), so stb opens none.
#define STBI_NO_STDIO
// The game ships PNG and JPEG only; with no other loader built, nothing else can claim a file.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#pragma GCC diagnostic pop
