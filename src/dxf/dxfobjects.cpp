// SPDX-License-Identifier: GPL-3.0-or-later
// The objects section: the dictionaries, layouts and styles an AC1015 reader
// expects, each with its owner.
#include "dxf/dxfsheet.h"
#include "dxf/dxfwriter.h"

namespace vg {

namespace {

// Writes the objects section that follows the entities: a root dictionary naming the other
// dictionaries, then each of those with the objects it lists. Objects refer to one another by
// handle, so an entry can name an object that is written further down. The variable dictionary and
// its two variables take their handles from the writer's running counter. The helpers emit the
// repeated heads, entries and layouts, and a file of layouts branches to its own layout list
// instead of the default layouts.
void dictionaryHead(DxfBufferWriter &dw, const char *type, int handle, int owner)
{
    dw.dxfString(0, type);
    dw.dxfHex(5, handle);
    dw.dxfString(102, "{ACAD_REACTORS");
    dw.dxfHex(330, owner);
    dw.dxfString(102, "}");
    dw.dxfHex(330, owner);
    dw.dxfString(100, "AcDbDictionary");
}

// Adds a name and the handle it stands for to the dictionary begun last, so entries must follow
// their dictionary's head before another object starts.
void entry(DxfBufferWriter &dw, const char *name, int handle)
{
    dw.dxfString(3, name);
    dw.dxfHex(350, handle);
}

/// The plotted page of a layout: its size and where the layout's origin
/// lies on it (mm); all zero for a layout that leaves them to the device.
struct LayoutPage
{
    double width = 0.0;
    double height = 0.0;
    double originX = 0.0;
    double originY = 0.0;
};

// Width and height become the layout's limits and extents, while page fills the paper size and
// origin of the plot settings. Both subclass parts use group codes such as 70 with different
// meanings, so a value must stay under its own subclass marker.
void layout(DxfBufferWriter &dw, int handle, const char *name, int tabOrder, int blockRecord, double width,
            double height, int plotFlags, const LayoutPage &page = {})
{
    dw.dxfString(0, "LAYOUT");
    dw.dxfHex(5, handle);
    dw.dxfString(102, "{ACAD_REACTORS");
    dw.dxfHex(330, dxfhandle::LayoutDictionary);
    dw.dxfString(102, "}");
    dw.dxfHex(330, dxfhandle::LayoutDictionary);
    dw.dxfString(100, "AcDbPlotSettings");
    dw.dxfString(1, "");
    dw.dxfString(2, "none_device");
    dw.dxfString(4, "");
    dw.dxfString(6, "");
    for (int gc : {40, 41, 42, 43})
        dw.dxfReal(gc, 0.0); // margins the device cannot print
    dw.dxfReal(44, page.width);
    dw.dxfReal(45, page.height);
    dw.dxfReal(46, page.originX);
    dw.dxfReal(47, page.originY);
    for (int gc : {48, 49, 140, 141})
        dw.dxfReal(gc, 0.0); // no plot window
    dw.dxfReal(142, 1.0);
    dw.dxfReal(143, 1.0);
    dw.dxfInt(70, plotFlags);
    dw.dxfInt(72, 1); // millimetres
    dw.dxfInt(73, 0);
    dw.dxfInt(74, 5);
    dw.dxfString(7, "");
    dw.dxfInt(75, 16);
    dw.dxfReal(147, 1.0);
    dw.dxfReal(148, 0.0);
    dw.dxfReal(149, 0.0);
    dw.dxfString(100, "AcDbLayout");
    // The name arrives as UTF-8 and is turned back into a QString for dxfText. writeLayouts writes
    // the dictionary key through dxfText too, so both spellings of a sheet's name agree.
    dw.dxfText(1, QString::fromUtf8(name));
    dw.dxfInt(70, 1);
    dw.dxfInt(71, tabOrder);
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(11, width);
    dw.dxfReal(21, height);
    dw.dxfReal(12, 0.0);
    dw.dxfReal(22, 0.0);
    dw.dxfReal(32, 0.0);
    dw.dxfReal(14, 0.0);
    dw.dxfReal(24, 0.0);
    dw.dxfReal(34, 0.0);
    dw.dxfReal(15, width);
    dw.dxfReal(25, height);
    dw.dxfReal(35, 0.0);
    dw.dxfReal(146, 0.0);
    dw.dxfReal(13, 0.0);
    dw.dxfReal(23, 0.0);
    dw.dxfReal(33, 0.0);
    dw.dxfReal(16, 1.0);
    dw.dxfReal(26, 0.0);
    dw.dxfReal(36, 0.0);
    dw.dxfReal(17, 0.0);
    dw.dxfReal(27, 1.0);
    dw.dxfReal(37, 0.0);
    dw.dxfInt(76, 0);
    // In a file of layouts this is the return half of a link: the block record already carries
    // this layout's handle, and here the layout names its record.
    dw.dxfHex(330, blockRecord);
}

} // namespace

// The dictionary with all its entries comes first, then the LAYOUT objects: model space at tab 0,
// the sheets from tab 1 in list order. writeLayoutBlockRecords must have reserved the handle range
// before, since layoutHandles counts from it.
void DxfSheet::writeLayouts()
{
    using namespace dxfhandle;
    DxfBufferWriter &dw = *m_out;
    dictionaryHead(dw, "DICTIONARY", LayoutDictionary, RootDictionary);
    dw.dxfInt(281, 1);
    entry(dw, "Model", ModelLayout);
    for (size_t k = 0; k < m_layouts.size(); ++k) {
        dw.dxfText(3, m_layouts[k].name);
        dw.dxfHex(350, layoutHandles(int(k)).layout);
    }
    layout(dw, ModelLayout, "Model", 0, ModelSpaceRecord, m_paperWidth, m_paperHeight, 1712);
    for (size_t k = 0; k < m_layouts.size(); ++k) {
        const DxfLayoutSheet &l = m_layouts[k];
        // With a handle base B, sheets 0, 1 and 2 get the layout handles Layout1, B + 3 and B + 7,
        // the same ones their block records point to.
        const LayoutHandles h = layoutHandles(int(k));
        // The sheet at true size, its lower-left corner the margin in from
        // the page's, plotted 1:1 in millimetres.
        layout(dw, h.layout, l.name.toUtf8().constData(), int(k) + 1, h.record, l.width, l.height, 688,
               LayoutPage{l.pagewidth, l.pageheight, l.margin, l.margin});
    }
}

void DxfSheet::writeObjects()
{
    using namespace dxfhandle;
    DxfBufferWriter &dw = *m_out;
    dw.sectionObjects();

    // The first reserved handle is the variable dictionary's, the next two its variables'.
    // streamTo adds DxfObjectHandles to the seed it announces, so using another number of handles
    // here would make ok() false for a streamed sheet.
    const int variables = int(dw.reserveHandles(DxfObjectHandles));

    // The root has no owner, hence the 0, and no reactors group, so dictionaryHead cannot write
    // it.
    dw.dxfString(0, "DICTIONARY");
    dw.dxfHex(5, RootDictionary);
    dw.dxfHex(330, 0);
    dw.dxfString(100, "AcDbDictionary");
    dw.dxfInt(281, 1);
    entry(dw, "ACAD_GROUP", GroupDictionary);
    entry(dw, "ACAD_LAYOUT", LayoutDictionary);
    entry(dw, "ACAD_MLINESTYLE", MlineStyleDictionary);
    entry(dw, "ACAD_PLOTSETTINGS", PlotSettingsDictionary);
    entry(dw, "ACAD_PLOTSTYLENAME", PlotStyleDictionary);
    entry(dw, "AcDbVariableDictionary", variables);

    dictionaryHead(dw, "DICTIONARY", GroupDictionary, RootDictionary);
    dw.dxfInt(281, 1);

    // The entry and the default at group 340 name the same placeholder, so a plot style name that
    // is not listed also leads to Normal.
    dictionaryHead(dw, "ACDBDICTIONARYWDFLT", PlotStyleDictionary, RootDictionary);
    dw.dxfInt(281, 1);
    entry(dw, "Normal", PlotStylePlaceholder);
    dw.dxfString(100, "AcDbDictionaryWithDefault");
    dw.dxfHex(340, PlotStylePlaceholder);

    dw.dxfString(0, "ACDBPLACEHOLDER");
    dw.dxfHex(5, PlotStylePlaceholder);
    dw.dxfString(102, "{ACAD_REACTORS");
    dw.dxfHex(330, PlotStyleDictionary);
    dw.dxfString(102, "}");
    dw.dxfHex(330, PlotStyleDictionary);

    dictionaryHead(dw, "DICTIONARY", MlineStyleDictionary, RootDictionary);
    dw.dxfInt(281, 1);
    entry(dw, "Standard", MlineStyleStandard);

    dw.dxfString(0, "MLINESTYLE");
    dw.dxfHex(5, MlineStyleStandard);
    dw.dxfString(102, "{ACAD_REACTORS");
    dw.dxfHex(330, MlineStyleDictionary);
    dw.dxfString(102, "}");
    dw.dxfHex(330, MlineStyleDictionary);
    dw.dxfString(100, "AcDbMlineStyle");
    dw.dxfString(2, "Standard");
    dw.dxfInt(70, 0);
    dw.dxfString(3, "");
    dw.dxfInt(62, 256);
    dw.dxfReal(51, 90.0);
    dw.dxfReal(52, 90.0);
    // The count must match the elements that follow, each an offset, a colour and a linetype: here
    // two lines, half a unit to either side.
    dw.dxfInt(71, 2);
    dw.dxfReal(49, 0.5);
    dw.dxfInt(62, 256);
    dw.dxfString(6, "BYLAYER");
    dw.dxfReal(49, -0.5);
    dw.dxfInt(62, 256);
    dw.dxfString(6, "BYLAYER");

    dictionaryHead(dw, "DICTIONARY", PlotSettingsDictionary, RootDictionary);
    dw.dxfInt(281, 1);

    // Without a layout list the file has the three blocks of writeBlocks, and each gets one
    // layout. They share the sheet's size and leave the plotted page at zero.
    if (m_layouts.empty()) {
        dictionaryHead(dw, "DICTIONARY", LayoutDictionary, RootDictionary);
        dw.dxfInt(281, 1);
        entry(dw, "Layout1", Layout1);
        entry(dw, "Layout2", Layout2);
        entry(dw, "Model", ModelLayout);

        layout(dw, Layout1, "Layout1", 1, PaperSpaceRecord, m_paperWidth, m_paperHeight, 688);
        layout(dw, ModelLayout, "Model", 0, ModelSpaceRecord, m_paperWidth, m_paperHeight, 1712);
        layout(dw, Layout2, "Layout2", 2, PaperSpace0Record, m_paperWidth, m_paperHeight, 688);
    } else {
        writeLayouts();
    }

    dictionaryHead(dw, "DICTIONARY", variables, RootDictionary);
    dw.dxfInt(281, 1);
    entry(dw, "DIMASSOC", variables + 1);
    entry(dw, "HIDETEXT", variables + 2);
    // Pairs each handle with its value in the order of the entries above: DIMASSOC becomes 1 and
    // HIDETEXT 2. If variables were 0x100, they would be objects 0x101 and 0x102.
    for (const auto &[handle, value] : {std::pair{variables + 1, "1"}, std::pair{variables + 2, "2"}}) {
        dw.dxfString(0, "DICTIONARYVAR");
        dw.dxfHex(5, handle);
        dw.dxfString(102, "{ACAD_REACTORS");
        dw.dxfHex(330, variables);
        dw.dxfString(102, "}");
        dw.dxfHex(330, variables);
        dw.dxfString(100, "DictionaryVariables");
        dw.dxfInt(280, 0);
        dw.dxfString(1, value);
    }

    dw.sectionEnd();
}

} // namespace vg
