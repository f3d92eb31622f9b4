// A private X display for tests of programs that open real windows: an Xvfb
// server started on a free display number (it reports the number itself),
// ended with the test. Programs started afterwards find it through DISPLAY.
// The test's own widgets stay on the offscreen platform.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class XDisplay {
 public:
  XDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
      ::close(fds[0]);
      return;
    }
    pid_ = pid;
    // -noreset: the server would otherwise reset whenever its last client
    // leaves, and a program connecting meanwhile finds no display.
    // Xvfb writes the display number and a new line once it accepts clients.
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    const char* old = std::getenv("DISPLAY");
    if (old) oldDisplay_ = old;
    ::setenv("DISPLAY", name_.c_str(), 1);
  }
  ~XDisplay() {
    if (oldDisplay_)
      ::setenv("DISPLAY", oldDisplay_->c_str(), 1);
    else
      ::unsetenv("DISPLAY");
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // ":N", or "" when Xvfb could not be started.
  const std::string& name() const { return name_; }

  // The names (WM_NAME) of the top-level windows now on the display.
  std::vector<std::string> topLevelTitles() const {
    std::vector<std::string> titles;
    forEachTopLevel(
        [&](xcb_connection_t*, xcb_window_t, const std::string& title) { titles.push_back(title); });
    return titles;
  }

  // Asks every top-level window of that name to close, as a window manager's
  // close button does (WM_DELETE_WINDOW); false when there was none.
  bool closeTopLevel(const std::string& title) const {
    bool found = false;
    forEachTopLevel([&](xcb_connection_t* c, xcb_window_t window, const std::string& name) {
      if (name != title) return;
      found = true;
      xcb_client_message_event_t event{};
      event.response_type = XCB_CLIENT_MESSAGE;
      event.format = 32;
      event.window = window;
      event.type = atom(c, "WM_PROTOCOLS");
      event.data.data32[0] = atom(c, "WM_DELETE_WINDOW");
      event.data.data32[1] = XCB_CURRENT_TIME;
      xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
      xcb_flush(c);
    });
    return found;
  }

 private:
  static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t result = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return result;
  }

  template <typename Visit>
  void forEachTopLevel(Visit visit) const {
    xcb_connection_t* c = xcb_connect(name_.c_str(), nullptr);
    if (!xcb_connection_has_error(c)) {
      xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
      if (tree) {
        xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
          auto cookie =
              xcb_get_property(c, 0, children[i], XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256);
          xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
          if (reply && xcb_get_property_value_length(reply) > 0)
            visit(c, children[i],
                  std::string(static_cast<const char*>(xcb_get_property_value(reply)),
                              static_cast<size_t>(xcb_get_property_value_length(reply))));
          std::free(reply);
        }
        std::free(tree);
      }
    }
    xcb_disconnect(c);
  }

  pid_t pid_ = -1;
  std::string name_;
  std::optional<std::string> oldDisplay_;
};

}  // namespace testing_support
