/*
 * Holds the controller pointer of a controller change, reports it as the change's context, and
 * clears it when that controller is removed.
 */
#include "controllerchange.h"

namespace dirir {

ControllerChange::ControllerChange(TextEditorController* controller)
    : m_controller(controller)
{
}

ControllerChange::~ControllerChange() = default;

TextEditorController* ControllerChange::controllerContext() const
{
    return m_controller;
}

void ControllerChange::controllerRemoved(TextEditorController* controller)
{
    if (m_controller == controller) {
        m_controller = nullptr;
    }
}

TextEditorController* ControllerChange::controller() const
{
    return m_controller;
}

} // namespace dirir
