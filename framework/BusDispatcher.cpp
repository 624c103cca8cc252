// ExecuteBusCommand: the tree commands run on the call's tree; every other code builds the descriptor's
// node and asks it. Text results go into g_strResult and are answered with its address.
#include <cstdlib>
#include <cstring>

#include "BusDriverCommands.h"
#include "BusModuleState.h"
#include "BusTree.h"

namespace {

// The address holds only until g_strResult changes again, at the latest when the next command
// clears it, so the caller must copy the text before that.
std::intptr_t ResultText(const std::string& text) {
    g_strResult = text;
    return reinterpret_cast<std::intptr_t>(g_strResult.c_str());
}

// For answers that a callee has written straight into g_strResult.
std::intptr_t ResultTextAddress() {
    return reinterpret_cast<std::intptr_t>(g_strResult.c_str());
}

// The target needs room for 256 bytes: a text of 300 bytes is cut to its first 255, and the
// terminator follows.
void CopyCut(char* target, const std::string& text) {
    const size_t n = text.size() < 255 ? text.size() : 255;
    std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

// "hwnd, left, top, right, bottom": fields after the fifth ignored, missing ones 0.
void ParseWindowAndRect(std::string_view text, BusWindowHandle& window, BusRect& rect) {
    // "5, 10, 20" gives window 5, left 10 and top 20, while right and bottom keep their 0. Spaces
    // after a comma are skipped, and a field that is no number reads as 0.
    long long fields[5] = {0, 0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 5 && start <= text.size(); ++i) {
        size_t end = text.find(',', start);
        const std::string field(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        fields[i] = std::strtoll(field.c_str(), nullptr, 10);
        if (end == std::string::npos) break;
        start = end + 1;
        while (start < text.size() && text[start] == ' ')
            ++start;
    }
    window = static_cast<BusWindowHandle>(fields[0]);
    rect.left = static_cast<int>(fields[1]);
    rect.top = static_cast<int>(fields[2]);
    rect.right = static_cast<int>(fields[3]);
    rect.bottom = static_cast<int>(fields[4]);
}

} // namespace

// Offers the command to RunTreeCommand first and builds a node only if that did not take it or
// left handled at 0. A tree command that fails this way (BDC_TREECOMMAND) has no case in
// RunNodeCommand either, so it still ends as not handled.
std::intptr_t CQ7BusTree::ExecuteBusCommand(int nCommand, int& handled, int level, int id,
                                            const BusDescriptorValues& values, int nIndex, char* pszText) {
    // Only the result text is cleared here. g_strMessages must outlast the command that filled it,
    // because the host fetches it with a later BDC_GETMESSAGES.
    g_strResult.clear();
    handled = 1;
    // For BDC_GETPROPINFO the argument is a record to fill, not a text. A tree text is read in place.
    const std::string_view text = pszText && nCommand != BDC_GETPROPINFO ? pszText : "";

    bool done = false;
    const std::intptr_t treeResult = RunTreeCommand(nCommand, handled, level, id, values, nIndex, text, done);
    if (done && handled) return treeResult;

    std::unique_ptr<CQ7BusNode> node = BuildNode(level, id, values);
    if (!node) {
        handled = 0;
        return 0;
    }
    // A tree command may have left 0 here, so the node command starts afresh.
    handled = 1;
    return RunNodeCommand(nCommand, handled, *node, id, nIndex, text, pszText);
}

std::intptr_t CQ7BusTree::RunTreeCommand(int nCommand, int& handled, int level, int id,
                                         const BusDescriptorValues& values, int nIndex, std::string_view text,
                                         bool& done) {
    // Assumed until the end of the switch: only a case that breaks out, instead of returning, gets
    // to the line that takes it back and passes the command on to the node.
    done = true;
    switch (nCommand) {
    case BDC_GETDRIVERNAME:
        return ResultText(GetDriverName());
    case BDC_SETLANGUAGE: {
        const size_t tab = text.find('\t');
        // Without a tab both language settings stay as they were.
        if (tab != std::string::npos) {
            g_nLanguage = BusParseInt(std::string(text.substr(0, tab)).c_str());
            g_strLanguage = text.substr(tab + 1);
        }
        return 0;
    }
    case BDC_GETDRIVERVERSION:
        return GetDriverVersion();
    case BDC_SETPROJECTPATH:
        // An empty path does not wipe out the one set before.
        if (!text.empty()) g_strProjectPath = text;
        return 0;
    case BDC_GETDEFAULTTREE:
        return ResultText(BuildDefaultTree() ? SerializeNode() : std::string());
    case BDC_GETDEFAULT:
        // An index from 0 up asks for the default of one property, which RunNodeCommand answers; a
        // negative one asks for a whole new node.
        if (nIndex >= 0) break;
        return NewDefaultNode(level, id, values, text);
    case BDC_CHECKTREE:
        LoadTreeText(text);
        // Cleared after the load, so the messages that remain are those of the check alone.
        g_strMessages.clear();
        return Check(g_strMessages);
    case BDC_GETTOOLCOUNT:
        return GetToolCount() + GetAltToolCount();
    case BDC_GETTOOLNAME: {
        // Both kinds of tools share one numbering, the plain ones first: with 3 plain tools, index
        // 4 is alternative tool 1.
        const int count = GetToolCount();
        return ResultText(nIndex < count ? GetToolName(nIndex) : GetAltToolName(nIndex - count));
    }
    case BDC_SHOWHELP:
        return ShowHelp();
    case BDC_GETMESSAGES:
        return reinterpret_cast<std::intptr_t>(g_strMessages.c_str());
    case BDC_GETRUNTIMEDRIVERNAME:
        return ResultText(GetRuntimeDriverName());
    case BDC_GETDRIVERBITMAP:
        return GetDriverBitmap();
    case BDC_TREECOMMAND: {
        // The text is the argument, a tab and then the tree. Only the first tab splits, since the
        // tree text has tabs of its own; without any tab the tree is loaded from an empty text.
        const size_t tab = text.find('\t');
        const std::string argument(tab == std::string::npos ? text : text.substr(0, tab));
        LoadTreeText(tab == std::string::npos ? std::string_view() : text.substr(tab + 1));
        g_strMessages.clear();
        const int r = ExecuteTreeCommand(argument);
        // The result doubles as the handled flag, so 0 sends the command on to the node stage.
        handled = r;
        return r;
    }
    case BDC_BUILDTREE:
    case BDC_BUILDTREE2: {
        g_strMessages.clear();
        const std::string copy(text);
        const int built = nCommand == BDC_BUILDTREE ? BuildTreeFromText(copy) : BuildTreeFromText2(copy);
        if (!built) return ResultText(std::string());
        // Must come before the tree is written out, so that the text returned carries the new ids.
        RenumberIds(nullptr, nullptr);
        return ResultText(SerializeNode());
    }
    case BDC_GETTREEOUTPUT:
        LoadTreeText(text);
        g_strMessages.clear();
        // Output is written straight into g_strResult; whatever a failed call left there is
        // dropped.
        if (!GetTreeOutput(g_strResult)) g_strResult.clear();
        return ResultTextAddress();
    case BDC_PROCESSTREETEXT:
    case BDC_PROCESSTREETEXT2: {
        LoadTreeText(text);
        g_strMessages.clear();
        const std::string copy(text);
        return nCommand == BDC_PROCESSTREETEXT ? ProcessTreeText(copy) : ProcessTreeText2(copy);
    }
    case BDC_SETALTTOOLMODE:
        g_bAltToolMode = nIndex;
        return 0;
    case BDC_QUERYTEXT: {
        int valid = 0;
        const int r = QueryText(std::string(text), &valid);
        // The number counts only if QueryText set valid; otherwise the host gets -1.
        return valid ? r : -1;
    }
    case BDC_QUERYDRIVER:
        return QueryDriver();
    default:
        break;
    }
    done = false;
    return 0;
}

// Above level 1 the text may describe the parent, which then makes the child itself, so that the
// parent can decide what kind of node it gets. If there is no parent, or it makes no child, the
// node is built from the descriptor as for level 1. Either way child is a plain pointer, and
// parent or own has to live until the last line that uses it.
std::intptr_t CQ7BusTree::NewDefaultNode(int level, int id, const BusDescriptorValues& values,
                                         std::string_view text) {
    std::unique_ptr<CQ7BusNode> parent;
    CQ7BusNode* child = nullptr;
    if (level > 1) {
        int parentLevel = 0;
        int parentId = -1;
        std::string_view parentFields;
        SplitNodeDescriptor(text, &parentLevel, &parentId, &parentFields);
        parent = CreateNodeFromFields(parentLevel, parentId, parentFields);
        if (parent) {
            child = parent->CreateChild();
            if (child) {
                // The capability property takes its override from the section of the child's real level.
                child->m_nLevel = level;
                child->AddCapabilityFlags();
            } else {
                parent.reset();
            }
        }
    }
    std::unique_ptr<CQ7BusNode> own;
    if (!child) {
        own = BuildNode(level, id, values);
        if (!own) return 0;
        child = own.get();
    }
    // Level, tree and language are set before the reset, so that they are in place when the
    // defaults are filled in.
    child->m_nLevel = level;
    child->m_pTree = this;
    child->m_nLanguage = g_nLanguage;
    child->m_strLanguage = g_strLanguage;
    child->ResetPropertiesToDefaults();
    return ResultText(child->SerializeNode());
}

std::intptr_t CQ7BusTree::RunNodeCommand(int nCommand, int& handled, CQ7BusNode& node, int id, int nIndex,
                                         std::string_view textView, char* rawText) {
    // Null when the node has no fields for this index. The cases below then answer with fixed
    // values, such as visible 1, maximum length 255 and edit type 0, and the command still counts
    // as handled.
    const BusPropertyFields* property = node.GetPropertyFields(nIndex);
    const std::string text(textView);
    switch (nCommand) {
    case BDC_GETPROPCOUNT:
        return node.GetPropertyCount();
    case BDC_GETPROPLABEL:
        return ResultText(property ? property->m_strLabel : std::string());
    case BDC_GETPROPEDITTYPE:
        return property ? property->m_nEditType : 0;
    case BDC_GETPROPCHOICES:
        return ResultText(property ? property->m_strChoices : std::string());
    case BDC_GETPROPMAXLENGTH:
        return property ? property->m_nMaxLength : 255;
    case BDC_GETPROPVISIBLE:
        return property ? property->m_bVisible : 1;
    case BDC_GETPROPVALUETYPE:
        return property ? property->m_nValueType : 1;
    case BDC_GETPROPVALUESIZE:
        return property ? property->m_nValueSize : 0;
    case BDC_GETDEFAULT:
        return ResultText(property ? property->m_strDefault : std::string());
    case BDC_GETPROPKEY:
        return ResultText(property ? property->m_strKey : std::string());
    case BDC_ISPROPREADONLY:
        return node.IsPropertyReadOnly(nIndex);
    case BDC_SETPROPVALUE: {
        // The host sends the text as shown to the user, so it is turned into the stored value
        // before the node is asked. The node is destroyed when the command ends: the host receives
        // only the number and the messages.
        const std::string value = node.PropertyTextToValue(nIndex, text);
        g_strMessages.clear();
        return node.OnPropertyChanging(nIndex, value, &g_strMessages);
    }
    case BDC_CHECKNODE:
        g_strMessages.clear();
        return node.Check(g_strMessages);
    case BDC_GETLABEL:
        // A node that writes no label answers with an empty text, because g_strResult was cleared
        // at the start of the command.
        node.GetLabel(g_strResult);
        return ResultTextAddress();
    case BDC_GETCAPABILITY1:
        return node.GetCapability1();
    case BDC_GETCAPABILITY2:
        return node.GetCapability2();
    case BDC_GETCAPABILITY3:
        return node.GetCapability3();
    case BDC_EDITSETTINGS:
    case BDC_EDITINPLACE: {
        int r;
        if (nCommand == BDC_EDITSETTINGS) {
            // Headless: there is no active window to own the dialog.
            r = node.EditSettings(0);
        } else {
            BusWindowHandle window = 0;
            BusRect rect;
            ParseWindowAndRect(text, window, rect);
            r = node.EditPropertyInPlace(window, nIndex, &rect);
        }
        // -1 means that the node offers no such edit. 1 returns the node's new text; any other
        // number is handled, with an empty text that tells the host there is nothing to take over.
        if (r == -1) {
            handled = 0;
            return ResultText(std::string());
        }
        return ResultText(r == 1 ? node.SerializeNode() : std::string());
    }
    case BDC_RUNTOOL: {
        const int count = GetToolCount();
        int r = 0;
        // A plain tool runs only while the alternative mode is off and an alternative one only
        // while it is on; a mismatch gives 0. The mode is a global set by an earlier
        // BDC_SETALTTOOLMODE.
        if (nIndex < count) {
            if (!g_bAltToolMode) r = RunTool(&node, nIndex, g_strProjectPath);
        } else if (g_bAltToolMode) {
            r = RunAltTool(&node, nIndex - count, g_strProjectPath);
        }
        return r ? 1 : 0;
    }
    case BDC_RUNTREETOOL: {
        // Here the text is the whole tree, and the tool works on the node in it that has the
        // descriptor's id, not on the one built for this call. Unlike BDC_RUNTOOL, the mode is not
        // looked at.
        LoadTreeText(textView);
        CQ7BusNode* target = FindNodeById(id);
        const int count = GetToolCount();
        const int r = nIndex < count ? RunTreeTool(target, nIndex, g_strProjectPath)
                                     : RunAltTreeTool(target, nIndex - count, g_strProjectPath);
        handled = r;
        if (!r) return ResultText(std::string());
        RenumberIds(nullptr, nullptr);
        return ResultText(SerializeNode());
    }
    case BDC_VALUETOTEXT:
        return ResultText(node.PropertyValueToText(nIndex, text));
    case BDC_TEXTTOVALUE:
        return ResultText(node.PropertyTextToValue(nIndex, text));
    case BDC_GETICON:
        return node.GetIcon();
    case BDC_GETPROPINFO: {
        if (!rawText) return 0;
        // Filled in a zeroed local record and copied as bytes, because a char pointer promises no
        // alignment for the struct. The host's buffer must hold at least sizeof(BusPropInfo)
        // bytes.
        BusPropInfo info{};
        CopyCut(info.key, property ? property->m_strKey : std::string());
        CopyCut(info.label, property ? property->m_strLabel : std::string());
        info.editType = property ? property->m_nEditType : 0;
        info.maxLength = property ? property->m_nMaxLength : 255;
        info.visible = property ? property->m_bVisible : 1;
        std::memcpy(rawText, &info, sizeof info);
        return 1;
    }
    case BDC_GETNODEOPTION:
        return node.GetNodeOption();
    case BDC_GETNODELIMIT:
        return node.GetNodeLimit();
    case BDC_GETNODEINFO:
        return ResultText(node.GetNodeInfo());
    case BDC_NODEACTION:
        return node.ExecuteNodeAction(nIndex);
    case BDC_CANUNDEF:
        return node.CanUndef();
    default:
        // Reached by codes that neither switch knows, and by a tree command that reported failure.
        handled = 0;
        return 0;
    }
}
