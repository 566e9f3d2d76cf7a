#include "app/appresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initVeldrinResources()
{
    Q_INIT_RESOURCE(images);
    Q_INIT_RESOURCE(lang);
}

namespace Veldrin {

void initResources()
{
    initVeldrinResources();
}

} // namespace Veldrin
