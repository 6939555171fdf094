/*
 * Writes component trees to bytes and builds them again through factories registered by class
 * name. Each entry holds a signature, class, name, properties and then its children in the same
 * form, so writing and reading are both recursive and must agree on that order. A class has to be
 * registered before its entry is read, at the latest in the OnRegister handler. Components that
 * were read belong to the owner, or to the stream when it has none; the list of components to
 * write only refers to them.
 */
#include "library/data/QvStream.h"

#include "platform/db/DataSet.h"
#include "platform/sys/Errors.h"

#include <QHash>

namespace qv {

namespace {

QHash<QString, TQvStream::Factory>& registry()
{
    // Created on first use, so classes can be registered even while other static objects are still
    // being initialised.
    static QHash<QString, TQvStream::Factory> classes;
    return classes;
}

} // namespace

TQvStreamComponent* TQvComponentOwner::FindComponent(const QString& name) const
{
    if (name.isEmpty()) return nullptr;
    for (const auto& c : m_components)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

int TQvComponentOwner::IndexOf(const TQvStreamComponent* component) const
{
    for (size_t i = 0; i < m_components.size(); ++i)
        if (m_components[i].get() == component) return int(i);
    return -1;
}

TQvStreamComponent* TQvComponentOwner::Insert(std::unique_ptr<TQvStreamComponent> component)
{
    m_components.push_back(std::move(component));
    return m_components.back().get();
}

// Returns the name if it is free or empty, otherwise the class name without its first letter plus
// the lowest free number. For class TLabel with the name taken, Label1 is tried, then Label2.
QString TQvComponentOwner::FreeName(const QString& name, const QString& className) const
{
    if (name.isEmpty() || !FindComponent(name)) return name;
    const QString stem = className.mid(1);
    for (int n = 1;; ++n) {
        const QString candidate = stem + QString::number(n);
        if (!FindComponent(candidate)) return candidate;
    }
}

TQvStream::TQvStream(TQvComponentOwner* owner) : StreamWindow(owner), m_owner(owner) {}

void TQvStream::RegisterClass(const QString& className, Factory factory)
{
    registry().insert(className, std::move(factory));
}

bool TQvStream::IsRegistered(const QString& className)
{
    return registry().contains(className);
}

void TQvStream::AddComponent(TQvStreamComponent* component)
{
    if (!component) return;
    m_list.push_back(component);
    if (OnAddComponent) OnAddComponent(*this, component);
}

// Each component is still in the list when its handler runs, and none is freed.
void TQvStream::ClearComponents()
{
    while (!m_list.empty()) {
        TQvStreamComponent* c = m_list.front();
        if (OnRemoveComponent) OnRemoveComponent(*this, c);
        m_list.erase(m_list.begin());
    }
}

void TQvStream::writeComponent(TQvValueWriter& writer, TQvStreamComponent* component)
{
    writer.writeSignature();
    writer.writeShortString(component->ClassName());
    writer.writeShortString(component->Name);
    component->WriteProperties(writer);
    // The first end closes the properties, the second one below closes the children. Both are
    // written even when the lists are empty, because the reader looks for each.
    writer.writeEnd();
    for (TQvStreamComponent* child : component->ChildComponents())
        writeComponent(writer, child);
    writer.writeEnd();
}

QByteArray TQvStream::WriteComponents()
{
    QByteArray data;
    data.reserve(32768);
    TQvValueWriter writer(data);
    for (TQvStreamComponent* c : m_list) {
        // Stores the parent as its index in the owner, or -1 if the owner does not hold it.
        if (isUseTag && c->ParentComponent && m_owner) c->Tag = m_owner->IndexOf(c->ParentComponent);
        bool allow = true;
        if (OnWritingComponent) OnWritingComponent(*this, c, allow);
        // A refused component is left out with all its children, yet OnWriteComponent is still
        // called for it.
        if (allow) writeComponent(writer, c);
        if (OnWriteComponent) OnWriteComponent(*this, c);
    }
    writer.writeEnd();
    if (OnWriteToStream) OnWriteToStream(*this);
    return data;
}

void TQvStream::readComponent(TQvValueReader& reader, TQvStreamComponent* parent,
                              std::vector<Pending>& read)
{
    reader.readSignature();
    const QString className = reader.readShortString();
    const QString name = reader.readShortString();
    const auto factory = registry().constFind(className);
    if (factory == registry().constEnd())
        throw sys::Error(QStringLiteral("Class %1 not found").arg(className));
    std::unique_ptr<TQvStreamComponent> component = (*factory)();
    component->ParentComponent = parent;
    while (!reader.endOfList()) {
        const QString property = reader.readShortString();
        // A property the component does not take is skipped by its value, which keeps the reader
        // in step with the data.
        if (!component->ReadProperty(property, reader)) reader.skipValue();
    }
    TQvStreamComponent* self = component.get();
    // Added before its children, so parents come first in the list. The self pointer stays valid
    // as the list grows, because only the owning pointer moves.
    read.push_back({std::move(component), name, className});
    while (!reader.endOfList())
        readComponent(reader, self, read);
}

void TQvStream::ReadComponents(const QByteArray& data)
{
    if (OnRegister) OnRegister(*this);
    TQvValueReader reader(data);
    while (!reader.endOfList()) {
        // A whole entry is read before any of it joins the owner, so a damaged entry adds
        // nothing; its children join right after it.
        std::vector<Pending> read;
        readComponent(reader, nullptr, read);
        TQvStreamComponent* top = nullptr;
        for (Pending& p : read) {
            // Names are settled one at a time, each after the previous component has joined, so
            // two equal names within one entry are told apart as well.
            p.component->Name = StreamWindow ? StreamWindow->FreeName(p.name, p.className) : p.name;
            TQvStreamComponent* placed = p.component.get();
            if (StreamWindow) StreamWindow->Insert(std::move(p.component));
            else m_unowned.push_back(std::move(p.component));
            // The first component of an entry is its root, and only the root is reported to the
            // handler.
            if (!top) top = placed;
        }
        if (OnReadComponent) OnReadComponent(*this, top);
    }
    if (OnReadFromStream) OnReadFromStream(*this);
}

void TQvStream::SaveToDataSet()
{
    // Without an open data set the call quietly does nothing, and no write handlers run.
    if (!DataSet || !DataSet->isActive()) return;
    DataSet->fieldByName(FieldName).setValue(WriteComponents());
}

void TQvStream::LoadFromDataSet()
{
    if (!DataSet || !DataSet->isActive()) return;
    // The components read are added to those already in the owner; nothing is removed first.
    ReadComponents(DataSet->fieldByName(FieldName).value().toByteArray());
}

} // namespace qv
