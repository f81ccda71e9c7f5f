// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the two section tables in tabs, menus, toolbar and commands.
#pragma once

#include "model/settings.h"

#include <QMainWindow>

class QTabWidget;

namespace vg {

class MainApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainApp(QWidget *parent = nullptr);
    ~MainApp() override;

    const VantrelographSectionOptionsRec &sectionOptions() const { return m_sectopts; }
    const VantrelographInformationRec &projectInfo() const { return m_projinfo; }
    const PaperSizeRec &paperSize() const { return m_papersize; }

private:
    void initHeader();
    void initPaperSize();
    void initSectionSettings();
    void initProjectInfo();
    void initUI();

    double m_ratio = 1.0;
    WriteAppHeaderRec m_header;
    PaperSizeRec m_papersize;
    VantrelographSectionOptionsRec m_sectopts;
    VantrelographInformationRec m_projinfo;
    MapTexts m_maptexts;
    MapDictionary m_mapdict;
    QTabWidget *m_tabs = nullptr;
};

} // namespace vg
