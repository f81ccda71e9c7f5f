// SPDX-License-Identifier: GPL-3.0-or-later
// dxflib's AC1015 writer, collecting the file in memory or handing it on in
// pieces as it is written (to the safe writer's temporary file, which only
// becomes the file once it is whole).
#pragma once

#include <QString>

#include <dl_writer_ascii.h>

#include <cstddef>
#include <functional>
#include <memory>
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
constexpr int ModelSpaceBlock = 0x20;
constexpr int ModelSpaceBlockEnd = 0x21;
constexpr int ModelLayout = 0x22;
constexpr int PaperSpace0Record = 0x23;
constexpr int Layout2 = 0x26;
} // namespace dxfhandle

/// The text of a real group value: the shortest decimal that reads back as
/// the same double, in fixed notation and always with a decimal point
/// ("0.0", "12.5", "-3.0"); "-0.0" is written as "0.0" and values that are
/// not finite as "0.0". Writes at most DxfRealMaxChars characters to out and
/// returns how many.
size_t formatDxfReal(double value, char *out);
constexpr size_t DxfRealMaxChars = 400;

/// Where the bytes of a streamed file go, in order; false when they could
/// not be taken (the disk is full), which ends the stream.
using DxfSink = std::function<bool(const char *data, size_t size)>;

/// A DL_WriterA that collects every group in memory, or, once streamTo() is
/// called, hands them to a sink a megabyte at a time. Reals are written as
/// formatDxfReal gives them; repeated values (the same heights, rotations and
/// grid places all over a sheet) are formatted only once.
class DxfBufferWriter : public DL_WriterA
{
public:
    /// reserve: address space taken for the bytes at once (pages only count
    /// once they are written).
    explicit DxfBufferWriter(size_t reserve = size_t(16) << 20);
    ~DxfBufferWriter() override;

    void dxfReal(int gc, double value) const override;
    void dxfInt(int gc, int value) const override;
    void dxfHex(int gc, int value) const override;
    void dxfString(int gc, const char *value) const override;
    void dxfString(int gc, const std::string &value) const override;
    /// A string group whose value is encoded in code page 874 as
    /// encodeDxfString does it.
    void dxfText(int gc, const QString &value) const;

    /// Writes a new handle under group code 5 and returns it.
    unsigned long newHandle() const { return handle(5); }
    /// Takes n consecutive handles without writing them; returns the first.
    unsigned long reserveHandles(unsigned long n) const
    {
        const unsigned long first = m_handle;
        m_handle += n;
        return first;
    }

    /// The handle the next newHandle() gives; handles of entities written
    /// elsewhere are taken by moving it on.
    void setNextHandle(unsigned long handle) { m_handle = handle; }

    /// Bytes written so far.
    size_t size() const { return m_written + m_buffer.size() + m_staged; }
    /// Puts text in front of the byte at pos (a value only known at the end);
    /// only before the bytes at pos went to the sink.
    void insert(size_t pos, const std::string &text);
    /// Everything written; the writer is empty afterwards. Streamed: what
    /// was not handed to the sink yet goes there, and nothing is returned.
    std::string take();

    /// From now on hands the bytes to sink: those written so far at once,
    /// the rest as they gather. False once the sink refused any.
    bool streamTo(DxfSink sink);
    /// Appends bytes formatted by another writer (groups of entities).
    void appendRaw(const char *data, size_t size);
    /// The sink has taken every byte handed to it so far.
    bool streamOk() const { return !m_sinkFailed; }

private:
    struct RealCache;
    static constexpr size_t StageBytes = size_t(64) << 10;

    /// Room for n (at most StageBytes) more bytes; count them with m_staged.
    char *room(size_t n) const
    {
        if (StageBytes - m_staged < n)
            flush();
        return m_stage.get() + m_staged;
    }
    void flush() const;
    /// Hands the buffer to the sink once it holds at least least bytes.
    void drain(size_t least) const;
    void groupCode(int gc) const;
    void appendLine(const char *text, size_t n) const;

    // Groups are formatted into a small stage that stays in the cache and
    // goes into the file buffer a piece at a time.
    std::unique_ptr<char[]> m_stage;
    mutable size_t m_staged = 0;
    mutable std::string m_buffer;
    std::unique_ptr<RealCache> m_reals;
    DxfSink m_sink;
    /// Bytes handed to the sink.
    mutable size_t m_written = 0;
    mutable bool m_sinkFailed = false;
};

} // namespace vg
