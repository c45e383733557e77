// SPDX-License-Identifier: GPL-3.0-or-later
#include "x11_stacking.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace platform {

namespace {
// Tells from the X server's window tree whether one window of the program lies above its other
// visible ones. Stacking order exists only among siblings, so each window is first traced up to
// the child of the root that holds it, and those children are then compared by their place in one
// listing of the root. The tree can change between queries, so a lookup may fail midway.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
using TreeReply = std::unique_ptr<xcb_query_tree_reply_t, FreeReply>;

TreeReply queryTree(xcb_connection_t* connection, xcb_window_t window) {
    return TreeReply(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
}

// How far up the tree a window's top level is looked for: window managers nest a client in a
// frame or two.
constexpr int kMaxNesting = 16;

// The child of the root that holds `window`: the window manager's frame, or the window.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window, xcb_window_t* root) {
    for (int depth = 0; depth < kMaxNesting; ++depth) {
        const TreeReply tree = queryTree(connection, window);
        if (!tree) {
            return XCB_WINDOW_NONE;
        }
        *root = tree->root;
        // With client 30 in frame 20 under root 1, the first pass moves up to 20 and the second
        // returns 20.
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            return window;
        }
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}
}  // namespace

bool isStackedAboveOthers(const QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr || !window->isVisible()) {
        return false;
    }
    xcb_connection_t* connection = x11->connection();
    xcb_window_t root = XCB_WINDOW_NONE;
    const xcb_window_t top = topLevelOf(connection, window->winId(), &root);
    const TreeReply stacking = queryTree(connection, root);
    if (top == XCB_WINDOW_NONE || !stacking) {
        return false;
    }
    // Bottom to top.
    const xcb_window_t* children = xcb_query_tree_children(stacking.get());
    const xcb_window_t* end = children + xcb_query_tree_children_length(stacking.get());
    const auto positionOf = [&](xcb_window_t child) { return std::find(children, end, child); };
    const auto position = positionOf(top);
    // Without this test a missing window would sit at `end`, nothing would compare above it, and
    // the answer would be true.
    if (position == end) {
        return false;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        // The handle is tested before winId(), which would create a native window for a widget
        // that has none.
        if (other == window || !other->isVisible() || other->windowHandle() == nullptr) {
            continue;
        }
        xcb_window_t otherRoot = XCB_WINDOW_NONE;
        const xcb_window_t otherTop = topLevelOf(connection, other->winId(), &otherRoot);
        // A top level missing from the listing yields `end`, which counts as above.
        if (otherTop != XCB_WINDOW_NONE && positionOf(otherTop) > position) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
