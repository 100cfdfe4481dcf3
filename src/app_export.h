/*
 * Marks symbols as exported while building the app library, imported elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(TALLYN_BUILDING_APP)
#define TALLYN_APP_EXPORT Q_DECL_EXPORT
#else
#define TALLYN_APP_EXPORT Q_DECL_IMPORT
#endif
