/*
 * Maps each ToolIcon to a picture. Most use the widget style's standard icons; printing uses the
 * desktop theme's icon, or a printer drawn here when the theme has none.
 */
#include "platform/qt/tool_icons.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace okv {

namespace {

// A printer: paper in the top, the body, the printed sheet coming out.
QIcon printerIcon()
{
    QIcon icon;
    // One pixmap per size lets QIcon pick the one nearest the size asked for.
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a 16-unit grid scaled by u: at 32 pixels u is 2, so the paper at
        // 4 to 12 units spans 8 to 24 pixels.
        const qreal u = size / 16.0;
        p.setPen(QPen(QColor(60, 60, 60), u));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 1.5 * u, 8 * u, 5 * u));
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(1.5 * u, 6 * u, 13 * u, 6 * u), 1.5 * u, 1.5 * u);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4 * u, 10 * u, 8 * u, 4.5 * u));
        p.setPen(QPen(QColor(60, 60, 60), 0.8 * u));
        p.drawLine(QPointF(5.5 * u, 12 * u), QPointF(10.5 * u, 12 * u));
        p.setBrush(QColor(80, 200, 80));
        p.setPen(Qt::NoPen);
        // A green dot on the body, drawn without an outline.
        p.drawEllipse(QPointF(12.5 * u, 8 * u), 0.8 * u, 0.8 * u);
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

QIcon toolIcon(ToolIcon which, const QStyle* style)
{
    switch (which) {
    case ToolIcon::Open: return style->standardIcon(QStyle::SP_DialogOpenButton);
    case ToolIcon::Save: return style->standardIcon(QStyle::SP_DialogSaveButton);
    case ToolIcon::Print: return QIcon::fromTheme(QStringLiteral("document-print"), printerIcon());
    case ToolIcon::Restart: return style->standardIcon(QStyle::SP_BrowserReload);
    case ToolIcon::Summary: return style->standardIcon(QStyle::SP_FileDialogContentsView);
    case ToolIcon::PartsList: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    case ToolIcon::ToggleView: return style->standardIcon(QStyle::SP_TitleBarNormalButton);
    case ToolIcon::Help: return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    }
    // Reached only for a value outside the enum: an empty icon.
    return {};
}

} // namespace okv
