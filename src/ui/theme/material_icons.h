#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// A glyph of the Material icon fonts, ready for a Text: the font family and
// the one-character text that draws it.
struct TALLYN_APP_EXPORT IconGlyph {
    Q_GADGET
    QML_VALUE_TYPE(iconGlyph)
    Q_PROPERTY(QString family MEMBER family)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool valid READ isValid)

public:
    bool isValid() const { return !text.isEmpty(); }

    QString family;
    QString text;
};

// Icons named as the screens name them: a Material icon name with the set as
// a suffix, "check_rounded" or "bar_chart_outlined"; a name without suffix is
// taken from the rounded set.
class TALLYN_APP_EXPORT MaterialIcons : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Icons)
    QML_SINGLETON

public:
    static constexpr const char *roundedFamily = "Material Icons Round";
    static constexpr const char *outlinedFamily = "Material Icons Outlined";

    // None for a name that neither font holds.
    static std::optional<IconGlyph> find(QStringView name);

    // The glyph for QML; not valid for an unknown name.
    Q_INVOKABLE tallyn::IconGlyph glyph(const QString &name) const;
};

} // namespace tallyn
