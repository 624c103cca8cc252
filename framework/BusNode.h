#pragma once
// One configuration node (level 1 bus, 2 master, 3 slave or module, 4 variable; 0 for the tree).
// A node owns its children and its properties. Every node class creates its properties in its
// constructor with AddProperty (which applies the override file) before it sets their type, size and
// visibility.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BusBlockPool.h"
#include "BusProperty.h"

class CQ7BusTree;

// A rectangle in the host's window coordinates.
struct BusRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Window handles travel as pointer-sized numbers; 0 is "no window".
using BusWindowHandle = std::intptr_t;

class CQ7BusNode {
  public:
    // The children in order, owned. Their list lives in the node pool beside the nodes, so that a walk
    // over the tree does not leave it for blocks scattered over the C heap.
    using ChildList = std::vector<std::unique_ptr<CQ7BusNode>, BusNodeAllocator<std::unique_ptr<CQ7BusNode>>>;

  protected:
    // One property of this node: a shared shape whose value is the member bound to it, or a property of
    // its own (added as one, made from a shape bound to no member, or made from the shape when someone
    // asked for the property itself). Two words, so that the slots of a node fill little memory.
    class PropertySlot {
      public:
        PropertySlot(const BusPropertyFields& shape, std::string* member) : fields(&shape), bound(member) {}
        explicit PropertySlot(std::unique_ptr<CQ7BusProperty> own) : fields(own.release()) {}
        PropertySlot(PropertySlot&& other) noexcept : fields(other.fields), bound(other.bound) {
            other.fields = nullptr;
            other.bound = nullptr;
        }
        PropertySlot& operator=(PropertySlot&& other) noexcept {
            if (this != &other) {
                delete Own();
                fields = std::exchange(other.fields, nullptr);
                bound = std::exchange(other.bound, nullptr);
            }
            return *this;
        }
        ~PropertySlot() { delete Own(); }

        // The own property; null for a shape's slot.
        CQ7BusProperty* Own() const {
            return bound || !fields ? nullptr
                                    : static_cast<CQ7BusProperty*>(const_cast<BusPropertyFields*>(fields));
        }
        void MakeOwn(std::unique_ptr<CQ7BusProperty> own) {
            delete Own();
            fields = own.release();
            bound = nullptr;
        }

        const BusPropertyFields* fields; // the shape's, or the own property
        std::string* bound = nullptr;    // the member of a shape's slot; null for an own property
    };

    // First, beside the pointer to the table of virtual functions: a walk over a large tree (check,
    // destruction) then finds what it reads of each node in its first 64 bytes.
    ChildList m_children;
    mutable std::vector<PropertySlot, BusNodeAllocator<PropertySlot>> m_properties; // creation order

  public:
    // Nodes live in the node pool (see BusBlockPool.h); a node of any class is deleted through its virtual
    // destructor, which passes the size of its class.
    static void* operator new(std::size_t size) { return BusAllocateNodeMemory(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BusReleaseNodeMemory(block, size); }

    CQ7BusNode();
    // Deletes every child in list order, then every property from the last to the first. A child may
    // unlink itself from this node while it is being deleted.
    virtual ~CQ7BusNode();
    CQ7BusNode(const CQ7BusNode&) = delete;
    CQ7BusNode& operator=(const CQ7BusNode&) = delete;

    // Virtual operations, in the order the host's framework defines them.
    // A returned child is attached to this node and belongs to it.
    virtual CQ7BusNode* CreateChild() { return nullptr; }
    virtual void GetMessagePrefix(int id, std::string& prefix);
    virtual void GetLabel(std::string& label) { label.clear(); }
    virtual int GetCapability1() { return 1; }
    virtual int GetCapability2() { return 1; }
    virtual int GetCapability3() { return 1; }
    virtual int CanUndef() { return 0; }
    // Dialog operations: -1 not handled, 1 the node changed, anything else nothing changed.
    virtual int EditPropertyInPlace(BusWindowHandle parent, int index, const BusRect* rect);
    virtual int EditSettings(BusWindowHandle parent);
    virtual int Check(std::string& messages);
    // messages may be null.
    virtual int OnPropertyChanging(int index, const std::string& value, std::string* messages);
    virtual int IsPropertyReadOnly(int index);
    virtual int ExecuteNodeAction(int parameter);
    virtual int GetIcon() { return -1; }
    virtual int GetNodeOption() { return 0; }
    virtual int GetNodeLimit() { return -1; }
    virtual int GetCapability4() { return 1; }
    virtual int GetCapability5() { return 1; }
    virtual int GetCapability6() { return 1; }
    virtual std::string GetNodeInfo() { return std::string(); }
    virtual int CopyValuesFrom(const CQ7BusNode* source);

    // Capability mask and the hidden property "#F" bound to it.
    void AddCapabilityFlags();
    // The mask alone, as "#F" holds it: -1 with a bit cleared for each capability the node lacks.
    int GetCapabilityMask();
    // One message line of this node: "[" + the tree's prefix + message + CR LF.
    void FormatMessageLine(std::string& line, const std::string& message);
    void AddMessage(std::string& messages, const std::string& message);
    // This node (level > 0) or the first descendant in depth-first order with that id; null when none.
    CQ7BusNode* FindNodeById(int id);

    // Properties. AddProperty takes ownership, enters the key in upper case (a later property with the
    // same key takes over the key) and applies the override file's section for the current level.
    CQ7BusProperty* AddProperty(std::unique_ptr<CQ7BusProperty> property);
    // A property of a shared shape, bound to member, with the override file's section for the current
    // level applied; the node keeps only the member's address. With a null member the node makes the
    // property its own, to hold the value. Returns the fields as the node shows them.
    const BusPropertyFields& AddProperty(const CQ7BusPropertyShape& shape, std::string* member);
    CQ7BusProperty* AddNameProperty(std::string* member);
    std::string PropertyValueToText(int index, const std::string& value) const;
    std::string PropertyTextToValue(int index, const std::string& text) const;
    void ResetPropertiesToDefaults();
    int GetPropertyCount() const { return static_cast<int>(m_properties.size()); }
    // Null when index is out of range. The property returned is this node's own: a change to it changes
    // this node only.
    CQ7BusProperty* GetProperty(int index) const;
    // Null when the node has no property of that key (compared in upper case).
    CQ7BusProperty* FindProperty(const std::string& key) const;
    CQ7BusProperty* FindPropertyByUpperKey(const std::string& upperKey) const;
    // Read-only views that leave a shared property shared. Null when index is out of range.
    const BusPropertyFields* GetPropertyFields(int index) const;
    const std::string* GetPropertyValue(int index) const; // the current value
    std::string* GetPropertyBoundValue(int index) const;  // the bound member; null when unbound
    // The index of the property of that key (the last added); -1 when none.
    int FindPropertyIndex(std::string_view key) const;
    // Sets a property's value as a descriptor does: its own value and its bound member.
    void SetPropertyValue(int index, std::string_view value);

    // The node's descriptor followed by the lines of its children, joined by CR LF.
    std::string SerializeNode() const;
    void NumberNodes(int* counter);

    // Children. AddChild takes ownership and sets the child's parent.
    CQ7BusNode* AddChild(std::unique_ptr<CQ7BusNode> child);
    // Unlinks a child without deleting it; null when it is not a child of this node.
    std::unique_ptr<CQ7BusNode> DetachChild(CQ7BusNode* child);
    const ChildList& Children() const { return m_children; }

    int m_nId = 0;
    int m_nLanguage = 0;
    std::string m_strLanguage;
    CQ7BusTree* m_pTree = nullptr;
    std::string m_strFlags = "-1";
    int m_nIndex = 0;
    int m_nLevel = 0; // beside m_nIndex: two ints fill the word that one would pad
    CQ7BusNode* m_pParent = nullptr;

  protected:
    // Room for count properties, before a constructor adds them.
    void ReserveProperties(std::size_t count) { m_properties.reserve(count); }

  private:
    void AppendDescriptor(std::string& out) const;
};
