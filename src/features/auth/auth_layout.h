#pragma once

#include "app_export.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The measures of the account page frame (AuthScaffold), from the width and
// height available to it, as `AuthLayout` in QML.
class TALLYN_APP_EXPORT AuthLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double narrowColumn READ narrowColumnWidth CONSTANT)
    Q_PROPERTY(double backdropHeight READ narrowBackdropHeight CONSTANT)
    Q_PROPERTY(double artWidth READ artBoxWidth CONSTANT)
    Q_PROPERTY(double artHeight READ artBoxHeight CONSTANT)

public:
    static constexpr double wideFrom = 900;
    // The narrow column's and the right pane's widest, and the band across
    // the top of the narrow layout.
    static constexpr double narrowColumn = 420;
    static constexpr double backdropHeight = 480;
    // The floating art's own box.
    static constexpr double artWidth = 176;
    static constexpr double artHeight = 210;

    static double narrowColumnWidth() { return narrowColumn; }
    static double narrowBackdropHeight() { return backdropHeight; }
    static double artBoxWidth() { return artWidth; }
    static double artBoxHeight() { return artHeight; }

    // Two panes from 900 wide; one column below.
    Q_INVOKABLE static bool isWide(double width);

    // Narrow: the hero area, the art's scale and the title block's width,
    // which depend on whether the window is at least 720 high.
    Q_INVOKABLE static double heroHeight(double windowHeight);
    Q_INVOKABLE static double narrowArtScale(double windowHeight);
    Q_INVOKABLE static double narrowTitleWidth(double areaWidth, double windowHeight);

    // Wide: the left pane's art scale and title size, smaller in a pane
    // lower than 700.
    Q_INVOKABLE static double wideArtScale(double paneHeight);
    Q_INVOKABLE static int wideTitleSize(double paneHeight);
};

} // namespace tallyn
