// The yardstick for the game's cold start: the least a program can do to show a first frame
// through the same libraries. It opens an OpenGL ES 2.0 window of the game's default size with the
// game's buffer sizes, clears it, reads one pixel back and exits. Nothing of the engine or the game
// is linked, so the difference between the two start-ups is the engine's and the game's own cost.
// Exit status: 0 when the pixel came back as cleared, 1 when no window or context could be had.
#include <SDL.h>
#include <SDL_opengles2.h>

#include <cstdio>

namespace {

constexpr int kWidth = 540; // the game's default window, a 9:16 phone
constexpr int kHeight = 960;

void requestContext() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

// Clears to a known colour and reads the bottom-left pixel: true when it holds that colour. The
// functions come through SDL, as the engine's do, so neither program links the GL library itself.
bool clearAndReadBack() {
    auto clearColor = reinterpret_cast<PFNGLCLEARCOLORPROC>(SDL_GL_GetProcAddress("glClearColor"));
    auto clear = reinterpret_cast<PFNGLCLEARPROC>(SDL_GL_GetProcAddress("glClear"));
    auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(SDL_GL_GetProcAddress("glReadPixels"));
    if (!clearColor || !clear || !readPixels) {
        return false;
    }
    clearColor(1.0f, 0.0f, 1.0f, 1.0f);
    clear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {0, 0, 0, 0};
    readPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 255;
}

} // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare_gl_window: no video (%s)\n", SDL_GetError());
        return 1;
    }
    requestContext();
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    int status = 1;
    if (!context) {
        std::fprintf(stderr, "bare_gl_window: no OpenGL ES 2.0 context (%s)\n", SDL_GetError());
    } else if (!clearAndReadBack()) {
        std::fprintf(stderr, "bare_gl_window: the cleared pixel did not read back\n");
    } else {
        status = 0;
    }
    if (context) {
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return status;
}
