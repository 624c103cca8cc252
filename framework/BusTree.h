#pragma once
// The root of one bus-driver call: the plug-in's driver names, node factory, help, tools and tree-level
// operations. It lives for one call of Q7BUSDRIVER_Command and deletes every node it holds.
#include <cstdint>
#include <memory>
#include <string>

#include "BusNode.h"
#include "NodeDescriptor.h"

// A bitmap handle as the platform's drawing layer gives it; 0 is none.
using BusBitmapHandle = std::intptr_t;

class CQ7BusTree : public CQ7BusNode {
  public:
    // m_pTree = this, level 0, language from the module-wide state.
    CQ7BusTree();

    void GetMessagePrefix(int id, std::string& prefix) override;

    virtual void RenumberIds(CQ7BusNode* node, int* counter);
    // A new node for a level, not attached to anything; the caller owns it. Null for unknown levels.
    virtual CQ7BusNode* CreateNode(int level);
    virtual std::string GetDriverName() { return std::string(); }
    virtual std::string GetRuntimeDriverName() { return std::string(); }
    virtual int ShowHelp();
    virtual int HasHelp() { return 0; }
    virtual int GetToolCount() { return 0; }
    virtual std::string GetToolName(int) { return std::string(); }
    virtual int RunTool(CQ7BusNode*, int, const std::string&) { return 0; }
    virtual int RunTreeTool(CQ7BusNode*, int, const std::string&) { return 0; }
    virtual int GetAltToolCount() { return 0; }
    virtual std::string GetAltToolName(int) { return std::string(); }
    virtual int RunAltTool(CQ7BusNode*, int, const std::string&) { return 0; }
    virtual int RunAltTreeTool(CQ7BusNode*, int, const std::string&) { return 0; }
    virtual int GetDriverVersion() { return 0; }
    virtual BusBitmapHandle GetDriverBitmap() { return 0; }
    virtual int BuildDefaultTree() { return 0; }
    virtual int BuildTreeFromText(const std::string&) { return 0; }
    virtual int ExecuteTreeCommand(const std::string&) { return 0; }
    virtual int ProcessTreeText(const std::string&) { return 0; }
    virtual int ProcessTreeText2(const std::string&) { return 0; }
    virtual int BuildTreeFromText2(const std::string&) { return 0; }
    virtual int GetTreeOutput(std::string&) { return 0; }
    // Sets *valid to 0 when the answer means nothing.
    virtual int QueryText(const std::string&, int* valid) {
        if (valid) *valid = 0;
        return 0;
    }
    virtual int QueryDriver() { return 0; }

    // The node of a descriptor with its values applied, not attached; the caller owns it. Null when the
    // factory makes no node for the level.
    std::unique_ptr<CQ7BusNode> CreateNodeFromDescriptor(int level, int id, const BusValueMap& values);
    // The same with a descriptor's fields (its part after the id) read in place.
    std::unique_ptr<CQ7BusNode> CreateNodeFromFields(int level, int id, std::string_view fields);
    // Builds the tree's nodes from a tree text (on a tree without children) and numbers them.
    void LoadTreeText(std::string_view treeText);

    // The dispatcher of every command code; see BusDriverExport.h for the export around it.
    // pszText may be null (counts as empty); for BDC_GETPROPINFO it is the record to fill.
    std::intptr_t ExecuteBusCommand(int nCommand, int& handled, int level, int id,
                                    const BusDescriptorValues& values, int nIndex, char* pszText);

  private:
    std::unique_ptr<CQ7BusNode> BuildNode(int level, int id, const BusDescriptorValues& values);
    std::intptr_t RunTreeCommand(int nCommand, int& handled, int level, int id,
                                 const BusDescriptorValues& values, int nIndex, std::string_view text,
                                 bool& done);
    std::intptr_t RunNodeCommand(int nCommand, int& handled, CQ7BusNode& node, int id, int nIndex,
                                 std::string_view text, char* rawText);
    std::intptr_t NewDefaultNode(int level, int id, const BusDescriptorValues& values, std::string_view text);
};
