#pragma once

namespace engine {

// What the game asks of the render context before the window exists.
struct GLContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The one object through which the platform starts and suspends the game. The runtime keeps it
// from Runtime::launch for the life of the process and calls it at four moments: before the render
// context is made, when launching has finished, and when the program goes to the background and
// comes back. Everything else the game shows is reached from the first scene it runs.
class Application {
public:
    virtual ~Application() = default;

    // Before the render view exists: the attributes its context is asked for.
    virtual GLContextAttributes initGLContextAttrs() { return GLContextAttributes(); }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
