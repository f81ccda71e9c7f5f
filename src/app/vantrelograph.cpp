// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/vantrelograph.h"

#include "app/startup.h"
#include "geometry/displayratio.h"

#include <QTabWidget>
#include <QWidget>

namespace vg {

MainApp::MainApp(QWidget *parent) : QMainWindow(parent)
{
    initHeader();
    initPaperSize();
    initSectionSettings();
    initProjectInfo();
    m_ratio = computeRatio();
    initUI();
}

MainApp::~MainApp() = default;

void MainApp::initHeader()
{
    m_header = defaultWriteAppHeader();
}

void MainApp::initPaperSize()
{
    m_papersize = PaperSizeRec();
}

void MainApp::initSectionSettings()
{
    m_sectopts = VantrelographSectionOptionsRec();
}

void MainApp::initProjectInfo()
{
    m_projinfo = VantrelographInformationRec();
}

void MainApp::initUI()
{
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral(" Typical Section "));
    m_tabs->addTab(new QWidget(m_tabs), QStringLiteral(" Existing Ground Section "));
    setCentralWidget(m_tabs);
    setGeometry(0, 0, int(400 * m_ratio), int(500 * m_ratio));
    setWindowTitle(QStringLiteral("Vantrelograph V") + AppVersion);
    m_tabs->setCurrentIndex(1);
}

} // namespace vg
