#pragma once
// The component stream: a list of components written into a blob field of a data set and read
// back, each as a "TPF0" record (class name, component name, published properties in the value
// codec of the memory table's binary files, child components), the list closed by a 0 byte.
// The layout table keeps its layouts this way.
//
// What it keeps true:
// - Reading creates only classes registered with TQvStream::RegisterClass; anything else, and
//   any damaged record, raises sys::Error before a half-read component joins the owner.
// - Components read join the owner under names it does not use yet.

#include "library/data/ComponentStream.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class DataSet;
}

namespace qv {

class TQvComponentOwner;

// A component the stream can write and read: its class, name and tag, its published properties
// and its children.
class TQvStreamComponent {
public:
    virtual ~TQvStreamComponent() = default;

    virtual QString ClassName() const = 0;
    QString Name;
    int Tag = 0;
    // The component this one is placed on (the stream writes its place as the Tag).
    TQvStreamComponent* ParentComponent = nullptr;

    // Name and value of every property that differs from its default.
    virtual void WriteProperties(TQvValueWriter& writer) const = 0;
    // Reads the value of the named property; false for a name the class does not publish (the
    // stream then passes over the value).
    virtual bool ReadProperty(const QString& name, TQvValueReader& reader) = 0;
    virtual std::vector<TQvStreamComponent*> ChildComponents() const { return {}; }
};

// Holds components by name (a form holding its controls).
class TQvComponentOwner {
public:
    int ComponentCount() const { return int(m_components.size()); }
    TQvStreamComponent* Component(int index) const { return m_components[size_t(index)].get(); }
    TQvStreamComponent* FindComponent(const QString& name) const;
    int IndexOf(const TQvStreamComponent* component) const;
    TQvStreamComponent* Insert(std::unique_ptr<TQvStreamComponent> component);
    // The streamed name when the owner does not use it yet (or it is empty); else the class
    // name without its first letter followed by the smallest number from 1 that is free.
    QString FreeName(const QString& name, const QString& className) const;

private:
    std::vector<std::unique_ptr<TQvStreamComponent>> m_components;
};

class TQvStream {
public:
    using Notify = std::function<void(TQvStream& sender)>;
    using ComponentEvent = std::function<void(TQvStream& owner, TQvStreamComponent* component)>;
    using AllowEvent = std::function<void(TQvStream& owner, TQvStreamComponent* component, bool& allow)>;

    explicit TQvStream(TQvComponentOwner* owner);

    QString FileName;
    // Where components read are created; the owner given at creation.
    TQvComponentOwner* StreamWindow;
    bool isUseTag = true;
    db::DataSet* DataSet = nullptr;
    QString FieldName;

    Notify OnRegister, OnReadFromFile, OnWriteToFile, OnReadFromStream, OnWriteToStream;
    ComponentEvent OnAddComponent, OnRemoveComponent, OnReadComponent, OnWriteComponent;
    AllowEvent OnReadingComponent, OnWritingComponent;

    // The listed components, written in this order.
    const std::vector<TQvStreamComponent*>& Components() const { return m_list; }
    void AddComponent(TQvStreamComponent* component);
    void ClearComponents();

    // With DataSet open: the listed components into the blob field FieldName (the data set must
    // be editing), or the components of that field read.
    void SaveToDataSet();
    void LoadFromDataSet();

    QByteArray WriteComponents();
    void ReadComponents(const QByteArray& data);

    using Factory = std::function<std::unique_ptr<TQvStreamComponent>()>;
    static void RegisterClass(const QString& className, Factory factory);
    static bool IsRegistered(const QString& className);

private:
    struct Pending {
        std::unique_ptr<TQvStreamComponent> component;
        QString name;
        QString className;
    };
    void writeComponent(TQvValueWriter& writer, TQvStreamComponent* component);
    void readComponent(TQvValueReader& reader, TQvStreamComponent* parent, std::vector<Pending>& read);

    TQvComponentOwner* m_owner;
    std::vector<TQvStreamComponent*> m_list;
    // Components read while no StreamWindow was set live as long as the stream.
    std::vector<std::unique_ptr<TQvStreamComponent>> m_unowned;
};

} // namespace qv
