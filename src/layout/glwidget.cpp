// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/glwidget.h"

#include "layout/pagepainter.h"

#include <QPainter>
#include <QSurfaceFormat>

namespace vg {

// Hands a borrowed page painter the size of an OpenGL surface and lets it draw there. The
// constructor asks for multisampling before the surface is first shown, because Qt takes a changed
// format only until then. Resizing and painting both pass the current size on, so the painter must
// outlive the widget's last paint.
GLWidget::GLWidget(PagePainter *painter, QWidget *parent)
    : QOpenGLWidget(parent)
    , m_painter(painter)
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(Samples);
    setFormat(format);
    setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(600, 600);
    m_painter->setPictureSize(QSizeF(width(), height()));
}

QSize GLWidget::sizeHint() const
{
    return QSize(600, 600);
}

QSize GLWidget::minimumSizeHint() const
{
    return QSize(160, 120);
}

void GLWidget::resizeGL(int, int)
{
    // The painter works in the widget's own pixels, whatever the device ratio.
    m_painter->setPictureSize(QSizeF(width(), height()));
}

void GLWidget::paintGL()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_painter->setPictureSize(QSizeF(width(), height()));
    m_painter->paint(&painter, rect());
}

} // namespace vg
