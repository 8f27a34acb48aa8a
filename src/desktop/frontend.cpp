/*
 * Plays an engine in an SDL window, or offscreen for a set number of frames. Each pass of the main
 * loop drains the SDL events into the input mapper and the lifecycle, then advances the engine by
 * one fixed step. Drawing happens inside that step, through a render hook that draws the world,
 * then the widgets, then any open video overlay. Loop and hook share locals by reference: the
 * drawable size, the pending screenshot path and the waiting flag. So the hook has to be removed
 * before those locals go, and the GL objects destroyed before the context.
 */
#include "desktop/frontend.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>

#include "desktop/app_lifecycle.h"
#include "desktop/desktop_host.h"
#include "desktop/gl.h"
#include "desktop/image.h"
#include "desktop/input_mapper.h"
#include "desktop/painter_2d.h"
#include "desktop/video_overlay.h"
#include "desktop/widget_renderer.h"
#include "desktop/widget_scene.h"
#include "desktop/world_renderer.h"
#include "desktop/world_scene.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace desktop {

namespace {

// Fixed instead of taken from a display, so the game time of a run depends only on its frame
// count: 120 frames are two seconds.
constexpr double kOffscreenStep = 1.0 / 60.0;

// Owns SDL, the window and the context, and gives them back in the right order.
struct Session {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Set only once SDL_InitSubSystem has succeeded, so a failed start does not quit a subsystem it
  // never got.
  bool sdl = false;
  ~Session() {
    // Context, window, subsystem: the reverse of their creation. Members still unset are skipped,
    // so an early return from RunFrontend gives back just what it had reached.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    // Only video: the sound output may still hold the audio subsystem.
    if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// The name holds UTC time down to the second; an empty `dir` means the working directory.
std::string TimestampedShot(const std::string& dir) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char name[64];
  std::strftime(name, sizeof name, "ladle-%Y%m%d-%H%M%S.png", &tm);
  return (std::filesystem::path(dir.empty() ? "." : dir) / name).string();
}

std::optional<MoveKey> MoveKeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_UP: case SDLK_w: return MoveKey::Up;
    case SDLK_DOWN: case SDLK_s: return MoveKey::Down;
    case SDLK_LEFT: case SDLK_a: return MoveKey::Left;
    case SDLK_RIGHT: case SDLK_d: return MoveKey::Right;
    default: return std::nullopt;
  }
}

// Seconds per refresh of the display the window is on, about 0.0069 at 144 Hz. SDL reports a rate
// of 0 when it does not know it; that and a failed query both fall back to 60 Hz.
double DisplayStep(SDL_Window* window) {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60.0;
}

// An offscreen run needs no X server: SDL's offscreen driver renders through EGL.
void ChooseVideoDriver(const FrontendConfig& config) {
  // SDL picks its driver while the video subsystem starts, so the hint has to come before
  // SDL_InitSubSystem. A driver named in the environment is left to win.
  if (config.frames > 0 && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
}

}  // namespace

// A probe: it starts the video subsystem, looks at the driver SDL chose and shuts it down again.
// RunFrontend later starts its own.
bool VideoAvailable(const FrontendConfig& config, std::string& error) {
  ChooseVideoDriver(config);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return false;
  }
  // Without a display SDL falls back on its offscreen driver; a windowed run there would play on
  // unseen until killed, so that counts as no display unless asked for.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // `driver` is a copy, so it can still be compared and reported once the subsystem is gone.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (config.frames == 0 && (driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    error = "only SDL's " + driver + " video driver";
    return false;
  }
  return true;
}

// The event goes onto SDL's own queue, so the loop in RunFrontend handles it at its next poll just
// as it would a real one.
bool PostWindowEvent(WindowEvent event) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  // Zeroed because the loop looks only at the event type and the window event code; the window id
  // can stay 0.
  SDL_Event ev{};
  if (event == WindowEvent::Close) {
    ev.type = SDL_QUIT;
  } else {
    ev.type = SDL_WINDOWEVENT;
    switch (event) {
      case WindowEvent::Minimised: ev.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
      case WindowEvent::Restored: ev.window.event = SDL_WINDOWEVENT_RESTORED; break;
      case WindowEvent::FocusLost: ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
      default: ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    }
  }
  // SDL_PushEvent gives 1 when queued, 0 when an event filter dropped the event and a negative
  // value on error.
  return SDL_PushEvent(&ev) == 1;
}

RunResult RunFrontend(engine::Engine& eng, const FrontendConfig& config, std::string& error) {
  const bool offscreen = config.frames > 0;
  ChooseVideoDriver(config);
  // Declared before the renderer, painter and widgets, so that on an early return it is destroyed
  // after them, while they still have a context to delete from.
  Session s;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return RunResult::NoDisplay;
  }
  s.sdl = true;
  // These take effect only on windows and contexts created afterwards.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  s.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                              config.height, flags);
  if (!s.window) {
    error = std::string("no window: ") + SDL_GetError();
    return RunResult::NoDisplay;
  }
  // This also makes the context current, which the GL calls from here on rely on.
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return RunResult::Failed;
  }
  LOG_INFO("desktop: {} on {} ({})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());

  auto renderer = std::make_unique<WorldRenderer>();
  if (!renderer->Init(error)) return RunResult::Failed;
  auto painter = std::make_unique<Painter2D>();
  if (!painter->Init(error)) return RunResult::Failed;
  auto widgets = std::make_unique<WidgetRenderer>(config.contentRoot);
  InputMapper input(eng);

  // SDL_GL_SetSwapInterval returns 0 on success. If vsync is refused, the delay at the end of the
  // loop does all the pacing.
  const bool vsync = !offscreen && SDL_GL_SetSwapInterval(1) == 0;
  const double step = offscreen ? kOffscreenStep : DisplayStep(s.window);
  const double perfFreq = static_cast<double>(SDL_GetPerformanceFrequency());

  int width = config.width, height = config.height;
  // The engine and the drawing work in drawable pixels, while mouse events come in window points,
  // so the mapper gets both: a 960x540 window at double density has a 1920x1080 drawable. The
  // floor of 1 keeps the aspect ratio in the hook from dividing by zero.
  auto updateSize = [&] {
    SDL_GL_GetDrawableSize(s.window, &width, &height);
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    eng.screenWidth = width;
    eng.screenHeight = height;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.window, &ww, &wh);
    input.SetSizes(ww, wh, width, height);
  };
  updateSize();

  std::string shotPath;  // set when the frame being drawn is to be saved
  bool finalShot = false;  // the run's requested screenshot: failing it fails the run (F12 only logs)
  bool shotFailed = false;
  // Offscreen, the frames before the game is in play are not counted and not drawn.
  bool waiting = offscreen && static_cast<bool>(config.inPlay);
  int waited = 0;
  // Later layers cover earlier ones, since the painter draws without a depth test. While waiting,
  // nothing is drawn and no screenshot is taken.
  int hook = eng.AddRenderHook([&](double, double) {
    if (waiting) return;
    WorldFrame frame = GatherWorld(eng, static_cast<float>(width) / static_cast<float>(height));
    renderer->Draw(frame, width, height);
    painter->Begin(width, height);
    // Uses the camera of the world frame just drawn, so both layers of a picture agree.
    widgets->Draw(*painter, GatherWidgets(eng, frame.camera), height);
    if (config.host && config.host->videoOpen())
      DrawVideoOverlay(*painter, LayoutVideoOverlay(width, height), width, height);
    painter->End();
    if (shotPath.empty()) return;
    std::string why;
    // Read before the loop swaps buffers, because the back buffer's contents are undefined after a
    // swap.
    if (WritePng(shotPath, ReadFramebuffer(width, height), why)) {
      LOG_INFO("desktop: screenshot {}", shotPath);
    } else {
      LOG_ERROR("desktop: {}", why);
      if (finalShot) {
        shotFailed = true;
        error = why;
      }
    }
    // Cleared after a failure too, so a path that cannot be written is tried once and not on every
    // frame.
    shotPath.clear();
  });

  AppLifecycle lifecycle(eng, config.quit);
  int played = 0;
  while (!lifecycle.quitting()) {
    Uint64 frameStart = SDL_GetPerformanceCounter();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) {
        lifecycle.Quit();
      } else if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: updateSize(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // Input is let go before the lifecycle call, so the game does not go into the
            // background with a key or the stick held.
            input.ReleaseAll();
            lifecycle.Background();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle.Foreground(); break;
          default: break;
        }
      } else if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F12 && !ev.key.repeat) {
        // This only names the file; the hook saves it from the next drawn frame.
        shotPath = TimestampedShot(config.screenshotDir);
      } else if (ev.type == SDL_KEYDOWN || ev.type == SDL_KEYUP) {
        bool down = ev.type == SDL_KEYDOWN;
        if (ev.key.repeat) continue;
        if (auto mk = MoveKeyOf(ev.key.keysym.sym)) input.Move(*mk, down);
        // SDL key codes below 128 are ASCII, while arrows and function keys lie far above. So W
        // both steers and arrives as key 119, and an arrow key only steers.
        if (ev.key.keysym.sym > 0 && ev.key.keysym.sym < 128) input.Key(ev.key.keysym.sym, down);
      } else if (config.host && config.host->videoOpen()) {
        // The overlay takes the mouse while it shows; the game sees none of it.
        if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) {
          // Mouse positions are in window points; drawing is in drawable pixels (they differ on HiDPI).
          int ww = 1, wh = 1;
          SDL_GetWindowSize(s.window, &ww, &wh);
          float x = static_cast<float>(ev.button.x) * static_cast<float>(width) / static_cast<float>(ww > 0 ? ww : 1);
          float y = static_cast<float>(ev.button.y) * static_cast<float>(height) / static_cast<float>(wh > 0 ? wh : 1);
          // The layout is computed from the same size as in the hook, so the boxes tested are the
          // boxes drawn. At double density a click at x = 480 is tested at x = 960; y stays
          // top-down, unlike in InputMapper.
          if (auto choice = HitVideoOverlay(LayoutVideoOverlay(width, height), x, y)) config.host->Choose(*choice);
        }
      } else if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
        input.PointerDown(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      } else if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) {
        input.PointerUp(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y));
      } else if (ev.type == SDL_MOUSEMOTION && (ev.motion.state & SDL_BUTTON_LMASK)) {
        // Motion counts only with the left button down, so the pointer behaves like a finger and
        // has no hover.
        input.PointerMove(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
      }
    }
    if (lifecycle.quitting()) break;

    // Tested before the frame is played, so the frame on which the game comes into play is already
    // drawn and counted as the first of the N.
    if (waiting && config.inPlay()) {
      waiting = false;
      LOG_INFO("desktop: in play after {} frames; {} more to play", waited, config.frames);
    }
    // The old value of `waited` is compared: with a limit of 3600, that many frames are played
    // undrawn and the next pass fails.
    if (waiting && waited++ >= config.maxWaitFrames) {
      error = "the game was not in play after " + std::to_string(config.maxWaitFrames) + " frames";
      lifecycle.Quit();
      // The hook captures this function's locals, so this return must remove it as well.
      eng.RemoveHook(hook);
      return RunResult::Failed;
    }
    // `played` counts finished frames, so with frames = 3 the last pass is the one that starts
    // with played == 2. It has to be known ahead, because the hook needs the screenshot path
    // before it draws.
    const bool last = offscreen && !waiting && played + 1 >= config.frames;
    if (last && !config.screenshotPath.empty()) {
      shotPath = config.screenshotPath;
      finalShot = true;
    }
    // Asked on waiting frames too.
    if (config.beforeFrame && !config.beforeFrame()) {
      lifecycle.Quit();
      break;
    }
    // Comes after the event loop, so a key pressed in this pass already steers this frame.
    input.ApplyMoveKeys();
    eng.Frame(step);
    if (!waiting) ++played;
    if (last) {
      lifecycle.Quit();
      break;
    }
    SDL_GL_SwapWindow(s.window);
    if (!offscreen) {
      // Each frame is one display step of game time, so the loop must never outrun the display:
      // vsync paces it, but not for a minimised or hidden window, whose swaps return at once.
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / perfFreq;
      // Under vsync the swap normally uses up most of the step, so only a pass shorter than half a
      // step counts as unpaced. At 60 Hz a pass of 2 ms sleeps for 14 ms, while one of 10 ms
      // sleeps only if vsync is off.
      if (spent < (vsync ? step * 0.5 : step)) SDL_Delay(static_cast<Uint32>((step - spent) * 1000.0));
    }
  }
  // The hook uses the three objects below, so it goes first; they go while `s` still holds the
  // context.
  eng.RemoveHook(hook);
  widgets.reset();
  painter.reset();
  renderer.reset();
  return shotFailed ? RunResult::Failed : RunResult::Ok;
}

}  // namespace desktop
