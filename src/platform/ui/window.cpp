/*
 * Keeps the tree of peers behind the windows, and finds the F1 help in it. A control joins its
 * parent's list when it is made and leaves it when it is destroyed. A help request goes down that
 * tree towards the focused widget, and the innermost link on the way wins.
 */
#include "platform/ui/window.h"

#include <utility>

#include "platform/ui/accessible.h"
#include "platform/ui/peer.h"

namespace kv2ed::ui {
namespace {

std::optional<HelpLabel> HelpLinkAt(const Window::Peer& peer, const QWidget* focus) {
  for (const Window::Peer* child : peer.children) {
    // With no focus widget this is false for each child, so the window's own link is used.
    if (!child->widget->isAncestorOf(focus)) continue;
    if (std::optional<HelpLabel> link = HelpLinkAt(*child, focus)) return link;
  }
  return peer.helpLink;
}

}  // namespace

Window::Window() : peer_(std::make_shared<Peer>()) { InstallAccessibleInterfaces(); }

Window::~Window() {
  // The parent holds plain pointers, so this one must go before the peer does.
  if (peer_->parent != nullptr) std::erase(peer_->parent->children, peer_.get());
  delete peer_->widget;
}

void Window::SetHelpLink(HelpLabel label) { peer_->helpLink = std::move(label); }

void Window::Peer::PostHelpRequest() {
  if (const auto link = HelpLinkAt(*this, widget->focusWidget())) Post([label = *link] { label.Show(); });
}

Control::Control(Window& parent, Rect place) {
  Peer& peer = GetPeer();
  peer.place = place;
  peer.parent = &parent.GetPeer();
  peer.dialog = peer.parent->dialog;
  peer.parent->children.push_back(&peer);
}

void Control::Enable(bool enabled) { GetPeer().widget->setEnabled(enabled); }

void Control::LeaveOutOfTabOrder() { GetPeer().widget->setFocusPolicy(Qt::ClickFocus); }

void BringToFront(QWidget& window) {
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace kv2ed::ui
