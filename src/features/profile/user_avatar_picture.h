#pragma once

#include "app_export.h"
#include "services/auth/auth_store.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

// The letter an avatar shows without a picture: the first grapheme of the
// display name without the white space at its ends, upper-cased; "?" for no
// name or a blank one.
TALLYN_APP_EXPORT QString avatarInitial(const QString &displayName);

// The round picture of the signed-in user, filling the item's square: a disc
// in `fill`, the user's initial in `textColor` on it, and over both the photo
// the session holds, cut to the circle (Qt Quick clips only to rectangles).
// Follows the session of the run context that holds it: the photo is decoded
// once each time its bytes change; bytes that do not decode leave the initial
// showing. Outside any run context it shows "?".
class TALLYN_APP_EXPORT UserAvatarPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY lookChanged)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY lookChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY shownChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY shownChanged)
    // The user's display name, for assistive technology; empty signed out.
    Q_PROPERTY(QString userName READ userName NOTIFY shownChanged)

public:
    // Photos are kept decoded at most this many pixels a side.
    static constexpr int maxDecodedSide = 512;

    explicit UserAvatarPicture(QQuickItem *parent = nullptr);

    QColor fill() const { return m_fill; }
    void setFill(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QString initial() const { return m_initial; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QString userName() const { return m_userName; }

    void componentComplete() override;
    void paint(QPainter *painter) override;

signals:
    void lookChanged();
    void shownChanged();

private:
    // Follows the session of the run context that holds the item, once it
    // is in place.
    void start();
    void follow();
    QImage roundPicture(int sidePixels);

    QPointer<AuthStore> m_session;
    QColor m_fill;
    QColor m_textColor;
    QString m_initial = QStringLiteral("?");
    QString m_userName;
    std::optional<QByteArray> m_bytes;
    QImage m_picture;
    // The picture cut round at the size last painted.
    QImage m_round;
};

} // namespace tallyn
