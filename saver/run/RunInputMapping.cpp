#include "saver/run/RunInputMapping.h"

#include "saver/run/DeactivationRule.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace orvia {

namespace {

qintptr PackPoint(const QPoint& point) {
    return qintptr(quint32(quint16(point.x())) | (quint32(quint16(point.y())) << 16));
}

int VirtualKeyForSpecialKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    default: return 0;
    }
}

}  // namespace

int VirtualKeyFor(int qtKey, bool keypad) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        return (keypad ? VK_NUMPAD0 : VK_0) + (qtKey - Qt::Key_0);
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        return 'A' + (qtKey - Qt::Key_A);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        return VK_F1 + (qtKey - Qt::Key_F1);
    }
    return VirtualKeyForSpecialKey(qtKey);
}

std::optional<RunMessage> RunMessageFor(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return RunMessage{WinMessage::MouseMove, 0, PackPoint(mouse.globalPosition().toPoint())};
    }
    case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.isAutoRepeat()) {
            return std::nullopt;
        }
        return RunMessage{WinMessage::KeyDown, VirtualKeyFor(key.key(), key.modifiers() & Qt::KeypadModifier), 0};
    }
    case QEvent::ApplicationStateChange: {
        // Only another program taking the focus counts: the run's own windows, menus
        // and the configuration window come and go without ending it.
        const auto& change = static_cast<const QApplicationStateChangeEvent&>(event);
        if (change.applicationState() == Qt::ApplicationActive) {
            return std::nullopt;
        }
        return RunMessage{WinMessage::ActivateApp, 0, 0};
    }
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        const int code = mouse.button() == Qt::RightButton ? WinMessage::RightDoubleClick : WinMessage::LeftDoubleClick;
        return RunMessage{code, 0, PackPoint(mouse.globalPosition().toPoint())};
    }
    default: return std::nullopt;
    }
}

}  // namespace orvia
