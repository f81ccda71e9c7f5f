// SPDX-License-Identifier: GPL-3.0-or-later
// "Sections from Terrain": the terrain and centre line files, the interval,
// widths, step and start station, and a plan view of what will be sampled.
#pragma once

#include "document/terrainsections.h"

#include <QDialog>

#include <memory>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vg {

class TerrainPlanView;

class TerrainSectionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TerrainSectionsDialog(QWidget *parent = nullptr);
    ~TerrainSectionsDialog() override;

    /// Chooses the files as the browse buttons do, and opens them.
    void setFiles(const QString &terrain, const QString &centreline);
    /// The inputs as opened for the plan view; nothing unless both opened.
    std::shared_ptr<TerrainInputs> inputs() const { return m_inputs; }
    /// The numbers as typed; check samplingOptionsProblem() first.
    SamplingOptions options() const;
    /// What the dialog says about the inputs and numbers: an error, or the
    /// sections that will be made.
    QString infoText() const;

    QLineEdit *terrainEdit() const { return m_terrain; }
    QLineEdit *centreLineEdit() const { return m_centreline; }
    QLineEdit *intervalEdit() const { return m_interval; }
    QLineEdit *leftEdit() const { return m_left; }
    QLineEdit *rightEdit() const { return m_right; }
    QLineEdit *stepEdit() const { return m_step; }
    QLineEdit *startEdit() const { return m_start; }
    QPushButton *okButton() const;
    TerrainPlanView *planView() const { return m_plan; }

private:
    void browseTerrain();
    void browseCentreLine();
    void openInputs();
    void updateSections();
    /// Reads the numbers; false with the reason.
    bool readOptions(SamplingOptions *options, QString *error) const;

    QLineEdit *m_terrain = nullptr;
    QLineEdit *m_centreline = nullptr;
    QLineEdit *m_interval = nullptr;
    QLineEdit *m_left = nullptr;
    QLineEdit *m_right = nullptr;
    QLineEdit *m_step = nullptr;
    QLineEdit *m_start = nullptr;
    QLabel *m_info = nullptr;
    TerrainPlanView *m_plan = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    std::shared_ptr<TerrainInputs> m_inputs;
    QString m_openedTerrain;
    QString m_openedLine;
    QString m_inputError;
};

} // namespace vg
