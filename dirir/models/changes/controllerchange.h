#ifndef DIRIR_CONTROLLERCHANGE_H
#define DIRIR_CONTROLLERCHANGE_H

#include "dirir/models/changes/change.h"

namespace dirir {

/// A change that belongs to one editor controller (compared by pointer).
class ControllerChange : public Change
{
public:
    explicit ControllerChange(TextEditorController* controller);
    ~ControllerChange() override;

    TextEditorController* controllerContext() const override;
    void controllerRemoved(TextEditorController* controller) override;

    virtual TextEditorController* controller() const;

protected:
    TextEditorController* m_controller; ///< not owned; null once the controller is gone
};

} // namespace dirir

#endif // DIRIR_CONTROLLERCHANGE_H
