#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>

#include "platform/ui/accessible_kinds.h"

namespace kv2ed::ui {
namespace {

// Where Qt's bridge to the accessibility bus answers readers: the connection that it names, and the path under which
// each control is its unique accessibility id.
const QString kConnection = QStringLiteral("a11y");
const QString kControls = QStringLiteral("/org/a11y/atspi/accessible");

// The control that a request is made of, where it is one of those that Qt has told of.
QAccessibleInterface* Asked(const QDBusMessage& request) {
  const QString path = request.path();
  if (!path.startsWith(kControls + u'/')) return nullptr;
  bool number = false;
  const QAccessible::Id id = path.mid(kControls.size() + 1).toUInt(&number);
  return number ? QAccessible::accessibleInterface(id) : nullptr;
}

// Whether a request would keep Qt's bridge from answering anything else for good, or end the program. Qt measures a
// range's extents offset by offset, in a loop that never ends where a range ends at the largest offset and takes
// seconds for one that ends far past the text; it takes a table's cell at a row, or at an index among its children,
// for granted, and there is none outside the table.
bool Refused(const QDBusMessage& request) {
  const QList<QVariant> arguments = request.arguments();
  if (request.interface() == u"org.a11y.atspi.Text" && request.member() == u"GetRangeExtents" &&
      arguments.size() >= 2) {
    QAccessibleInterface* control = Asked(request);
    QAccessibleTextInterface* text = control != nullptr ? control->textInterface() : nullptr;
    const int start = arguments.at(0).toInt();
    const int end = arguments.at(1).toInt();
    return text != nullptr && (start < 0 || end > text->characterCount());
  }
  if (request.interface() == u"org.a11y.atspi.Table" && arguments.size() >= 2 &&
      (request.member() == u"IsSelected" || request.member() == u"GetRowExtentAt" ||
       request.member() == u"GetColumnExtentAt")) {
    QAccessibleInterface* control = Asked(request);
    QAccessibleTableInterface* table = control != nullptr ? control->tableInterface() : nullptr;
    const int row = arguments.at(0).toInt();
    const int column = arguments.at(1).toInt();
    return table != nullptr && (row < 0 || row >= table->rowCount() || column < 0 || column >= table->columnCount());
  }
  if (request.interface() == u"org.a11y.atspi.Table" && request.member() == u"GetRowColumnExtentsAtIndex" &&
      !arguments.isEmpty()) {
    QAccessibleInterface* control = Asked(request);
    if (control == nullptr || control->tableInterface() == nullptr) return false;
    QAccessibleInterface* cell = control->child(arguments.at(0).toInt());
    return cell == nullptr || cell->tableCellInterface() == nullptr;
  }
  return false;
}

// Stands in Qt's bridge's place on the bus: it refuses the requests that Qt's would not survive, and hands it all
// others.
class Guard : public QDBusVirtualObject {
 public:
  explicit Guard(QDBusVirtualObject* bridge) : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_->introspect(path); }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (!Refused(message)) return bridge_->handleMessage(message, connection);
    connection.send(message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("Outside the control")));
    return true;
  }

 private:
  QDBusVirtualObject* bridge_;
};

// Puts the guard in place of Qt's bridge once the bridge is on the bus, which it joins as a reader turns accessibility
// on; without a bus or a bridge nothing is done.
class GuardOnArrival : public QAccessible::ActivationObserver {
 public:
  void accessibilityActiveChanged(bool active) override {
    // Qt's bridge registers itself right after it has told of the change.
    if (active) QTimer::singleShot(0, [] { Install(); });
  }

  static void Install() {
    QDBusConnection bus(kConnection);
    if (!bus.isConnected()) return;
    auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(kControls));
    if (bridge == nullptr || bridge->findChild<Guard*>() != nullptr) return;
    auto* guard = new Guard(bridge);
    bus.unregisterObject(kControls);
    if (!bus.registerVirtualObject(kControls, guard, QDBusConnection::SubPath)) {
      // Qt's bridge answers as it did.
      delete guard;
      bus.registerVirtualObject(kControls, bridge, QDBusConnection::SubPath);
    }
  }
};

}  // namespace

void GuardBusRequests() {
  static GuardOnArrival guard;
  QAccessible::installActivationObserver(&guard);
  if (QAccessible::isActive()) guard.accessibilityActiveChanged(true);
}

}  // namespace kv2ed::ui
