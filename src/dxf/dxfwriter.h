// SPDX-License-Identifier: GPL-3.0-or-later
// dxflib's AC1015 writer, collecting the file in memory instead of streaming
// it to disk, so that a file is only ever written whole.
#pragma once

#include <dl_writer_ascii.h>

#include <string>

namespace vg {

/// Handles of the objects every file carries, as dxflib numbers them.
namespace dxfhandle {
constexpr int BlockRecordTable = 0x1;
constexpr int LayerTable = 0x2;
constexpr int StyleTable = 0x3;
constexpr int LinetypeTable = 0x5;
constexpr int ViewTable = 0x6;
constexpr int UcsTable = 0x7;
constexpr int VportTable = 0x8;
constexpr int AppidTable = 0x9;
constexpr int DimstyleTable = 0xA;
constexpr int RootDictionary = 0xC;
constexpr int GroupDictionary = 0xD;
constexpr int PlotStyleDictionary = 0xE;
constexpr int PlotStylePlaceholder = 0xF;
constexpr int MlineStyleDictionary = 0x17;
constexpr int MlineStyleStandard = 0x18;
constexpr int PlotSettingsDictionary = 0x19;
constexpr int LayoutDictionary = 0x1A;
constexpr int PaperSpaceRecord = 0x1B;
constexpr int PaperSpaceBlock = 0x1C;
constexpr int PaperSpaceBlockEnd = 0x1D;
constexpr int Layout1 = 0x1E;
constexpr int ModelSpaceRecord = 0x1F;
constexpr int ModelLayout = 0x22;
constexpr int PaperSpace0Record = 0x23;
constexpr int Layout2 = 0x26;
} // namespace dxfhandle

/// A DL_WriterA that appends every group to a string. Reals are written in
/// their shortest round-trip form, always with a decimal point.
class DxfBufferWriter : public DL_WriterA
{
public:
    DxfBufferWriter();

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char *value) const override;
    void dxfString(int gc, const std::string &value) const override;

    /// Writes a new handle under group code 5 and returns it.
    unsigned long newHandle() const { return handle(5); }
    /// Takes n consecutive handles without writing them; returns the first.
    unsigned long reserveHandles(unsigned long n) const
    {
        const unsigned long first = m_handle;
        m_handle += n;
        return first;
    }

    std::string &buffer() { return m_buffer; }

private:
    void groupCode(int gc) const;

    mutable std::string m_buffer;
};

} // namespace vg
