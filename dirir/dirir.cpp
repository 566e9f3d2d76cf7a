#include "dirir/dirir.h"

#include "dirir/commands/texteditorcommandmap.h"
#include "dirir/keymaps/textkeymapmanager.h"
#include "dirir/models/textbufferchange.h"

#include <QCoreApplication>

namespace dirir {

namespace {

DIrir* theInstance = nullptr;

} // namespace

DIrir* DIrir::instance()
{
    if (!theInstance) {
        theInstance = new DIrir;
    }
    return theInstance;
}

void DIrir::destroy()
{
    delete theInstance;
    theInstance = nullptr;
}

DIrir::DIrir() = default;

DIrir::~DIrir()
{
    // Reverse order of creation.
    m_keyMapManager.reset();
    m_commandMap.reset();
    if (theInstance == this) {
        theInstance = nullptr;
    }
}

bool DIrir::isInitialized() const
{
    return m_initialized;
}

TextEditorCommandMap* DIrir::commandMap() const
{
    return m_commandMap.get();
}

TextKeyMapManager* DIrir::keyMapManager() const
{
    return m_keyMapManager.get();
}

void DIrir::init()
{
    if (m_initialized) {
        return;
    }
    m_commandMap = std::make_unique<TextEditorCommandMap>();
    m_keyMapManager = std::make_unique<TextKeyMapManager>();
    registerTextBufferChangeMetaType();
    m_commandMap->registerDefaults();
    m_keyMapManager->loadDefaults();
    m_initialized = true;
}

void DIrir::initOnce()
{
    if (m_initialized) {
        return;
    }
    init();
    autoShutDownOnAppExit();
}

void DIrir::shutdown()
{
    if (theInstance == this) {
        theInstance = nullptr;
    }
    delete this;
}

void DIrir::autoShutDownOnAppExit()
{
    if (QCoreApplication* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &DIrir::shutdown, Qt::UniqueConnection);
    }
}

} // namespace dirir
