/*
 * Shows the session's user as a disc: a fill, the name's initial, and the photo over both once one
 * can be decoded. On completion the item connects to the session's change signal and reads the
 * current state; each later change is compared with what is held, so decoding happens only for new
 * bytes. Painting uses a round copy of the photo, cached for one pixel size.
 */
#include "features/profile/user_avatar_picture.h"

#include "base/white_space.h"
#include "context/app_context.h"
#include "services/auth/auth_store.h"
#include "ui/image_decode.h"
#include "ui/theme/app_theme.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <cmath>

namespace tallyn {

namespace {

// The initial's size and weight.
constexpr double initialShare = 0.8;
constexpr int initialWeight = 800;

} // namespace

QString avatarInitial(const QString &displayName)
{
    const QString name = trimWhiteSpace(displayName);
    if (name.isEmpty())
        return QStringLiteral("?");
    // Cuts at a grapheme, not a QChar, so a letter with a combining accent or an emoji made of
    // surrogates stays whole. Upper-casing can lengthen the result: "ß" becomes "SS".
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    const qsizetype end = graphemes.toNextBoundary();
    return name.left(end > 0 ? end : name.size()).toUpper();
}

UserAvatarPicture::UserAvatarPicture(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void UserAvatarPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    start();
}

void UserAvatarPicture::start()
{
    const AppContext *context = AppContext::of(this);
    if (!context || !context->session())
        return;
    m_session = context->session();
    // The signal reports later changes only, so follow is also called once for the state already
    // there.
    connect(m_session, &AuthStore::changed, this, &UserAvatarPicture::follow);
    follow();
}

void UserAvatarPicture::setFill(const QColor &color)
{
    if (m_fill == color)
        return;
    m_fill = color;
    update();
    emit lookChanged();
}

void UserAvatarPicture::setTextColor(const QColor &color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    update();
    emit lookChanged();
}

void UserAvatarPicture::follow()
{
    const std::optional<UserProfile> user = m_session ? m_session->user() : std::nullopt;
    const QString userName = user ? user->displayName : QString();
    const std::optional<QByteArray> bytes = m_session ? m_session->avatarBytes() : std::nullopt;
    // Compares the contents, so a change of name alone keeps the decoded picture and its round
    // copy.
    const bool pictureChanged = bytes != m_bytes;
    if (userName == m_userName && !pictureChanged)
        return;
    m_userName = userName;
    m_initial = avatarInitial(userName);
    if (pictureChanged) {
        m_bytes = bytes;
        // Bytes that cannot be decoded give a null picture, and paint then stops at the initial.
        m_picture = bytes ? decodeUprightImage(*bytes, maxDecodedSide) : QImage();
        // The cache is checked by width alone, so without this reset the old photo would stay at
        // an unchanged size.
        m_round = QImage();
    }
    update();
    emit shownChanged();
}

QImage UserAvatarPicture::roundPicture(int sidePixels)
{
    // A null image has width 0 and paint asks for at least 1, so an empty cache never matches.
    if (m_round.width() == sidePixels)
        return m_round;
    // Fills the square and lets the longer side overhang: 400 × 300 at 96 becomes 128 × 96, drawn
    // at x = -16 so both ends lose 16.
    const QImage cover
        = m_picture.scaled(sidePixels, sidePixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QImage round(sidePixels, sidePixels, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0, 0, sidePixels, sidePixels));
    // SourceIn keeps the photo only where the white disc was drawn, with the disc's alpha, so the
    // edge stays smooth.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(QPointF((sidePixels - cover.width()) / 2.0, (sidePixels - cover.height()) / 2.0), cover);
    painter.end();
    m_round = round;
    return m_round;
}

void UserAvatarPicture::paint(QPainter *painter)
{
    const double side = std::min(width(), height());
    if (side <= 0)
        return;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_fill);
    painter->drawEllipse(circle);

    // The size is 0.8 of the radius in pixels, turned into points: side 40 gives 16 pixels, or 12
    // points at 96 dpi.
    QFont font(QString::fromLatin1(textFamily));
    font.setWeight(QFont::Weight(initialWeight));
    font.setPointSizeF(initialShare * side / 2 * 72.0 / painter->device()->logicalDpiY());
    painter->setFont(font);
    painter->setPen(m_textColor);
    painter->drawText(circle, Qt::AlignCenter, m_initial);

    // The fill and initial are already drawn, so they show through transparent parts of a photo.
    if (m_picture.isNull())
        return;
    // The round copy is made in device pixels to stay sharp: side 40 at ratio 1.5 asks for 60, and
    // fractions round up.
    const double ratio = painter->device()->devicePixelRatioF();
    const QImage round = roundPicture(int(std::ceil(side * ratio)));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(circle, round);
}

} // namespace tallyn
