// SPDX-License-Identifier: GPL-3.0-or-later
// The layout preview surface: a multisampled OpenGL widget that lets the page
// painter draw on every paint.
#pragma once

#include <QOpenGLWidget>

namespace vg {

class PagePainter;

/// Multisampled OpenGL widget of the layout preview; the painter draws the
/// sheet antialiased and is told the widget's size whenever it changes.
class GLWidget : public QOpenGLWidget
{
    Q_OBJECT
public:
    /// Samples per pixel asked of the surface.
    static constexpr int Samples = 4;

    explicit GLWidget(PagePainter *painter, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    PagePainter *m_painter;
};

} // namespace vg
