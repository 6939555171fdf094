/*
 * Passes events from a data set through its sources to the links that controls hold.
 * DataSource::dataEvent serves the links first and its own callbacks second, and
 * DataLink::dataEvent turns each event into a virtual call. The three sides know each other by raw
 * pointers, so setters and destructors unregister from the other side. FieldDataLink adds a flag
 * for text typed but not yet written to the field.
 */
#include "platform/db/DataLink.h"

#include <algorithm>

namespace db {

DataSource::DataSource(DataSet* dataSet)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    setDataSet(nullptr);
    // Links may outlive the source. They are cut off directly; if a data set was attached, the
    // call above has already told them.
    for (DataLink* l : m_links) l->m_source = nullptr;
}

void DataSource::setDataSet(DataSet* dataSet)
{
    if (dataSet == m_dataSet) return;
    if (m_dataSet) {
        auto& v = m_dataSet->m_sources;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    m_dataSet = dataSet;
    if (m_dataSet) m_dataSet->m_sources.push_back(this);
    dataEvent(DataEvent::ActiveChanged, nullptr, 0);
}

void DataSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    dataEvent(DataEvent::ActiveChanged, nullptr, 0);
}

DataSetState DataSource::state() const
{
    return m_dataSet && m_enabled ? m_dataSet->state() : DataSetState::Inactive;
}

void DataSource::edit()
{
    if (autoEdit && m_dataSet && m_dataSet->state() == DataSetState::Browse) m_dataSet->edit();
}

void DataSource::addLink(DataLink* link)
{
    m_links.push_back(link);
}

void DataSource::removeLink(DataLink* link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
}

void DataSource::dataEvent(DataEvent event, Field* field, int info)
{
    // ActiveChanged still passes, as setEnabled(false) uses it to tell the links that they are now
    // inactive.
    if (!m_enabled && event != DataEvent::ActiveChanged) return;
    // A handler may detach or destroy links, so the loop runs over a copy and skips those no
    // longer registered.
    const std::vector<DataLink*> links = m_links;
    for (DataLink* l : links)
        if (std::find(m_links.begin(), m_links.end(), l) != m_links.end())
            l->dataEvent(event, field, info);
    switch (event) {
    case DataEvent::RecordChanged:
    case DataEvent::DataSetChanged:
    case DataEvent::DataSetScrolled:
    case DataEvent::ActiveChanged:
        if (onDataChange) onDataChange(*this, field);
        if (event == DataEvent::ActiveChanged && onStateChange) onStateChange(*this);
        break;
    case DataEvent::EditingChanged:
        if (onStateChange) onStateChange(*this);
        break;
    case DataEvent::UpdateData:
        if (onUpdateData) onUpdateData(*this);
        break;
    default:
        break;
    }
}

DataLink::~DataLink()
{
    // From this destructor activeChanged() reaches the empty base version, not an override.
    setDataSource(nullptr);
}

void DataLink::setDataSource(DataSource* source)
{
    if (source == m_source) return;
    if (m_source) m_source->removeLink(this);
    m_source = source;
    if (m_source) m_source->addLink(this);
    activeChanged();
}

bool DataLink::active() const
{
    return m_source && m_source->state() != DataSetState::Inactive;
}

bool DataLink::editing() const
{
    const DataSetState s = m_source ? m_source->state() : DataSetState::Inactive;
    return s == DataSetState::Edit || s == DataSetState::Insert;
}

bool DataLink::edit()
{
    if (readOnly || !active()) return false;
    if (!editing()) {
        if (!m_source->autoEdit) return false;
        m_source->edit();
    }
    // On an empty data set edit() starts an insert, which editing() accepts too.
    return editing();
}

void DataLink::dataEvent(DataEvent event, Field* field, int info)
{
    switch (event) {
    case DataEvent::ActiveChanged:
        activeChanged();
        break;
    case DataEvent::DataSetChanged:
        dataSetChanged();
        break;
    case DataEvent::DataSetScrolled:
        dataSetScrolled(info);
        break;
    case DataEvent::RecordChanged:
        recordChanged(field);
        break;
    case DataEvent::EditingChanged:
        editingChanged();
        break;
    case DataEvent::UpdateData:
        updateData();
        break;
    case DataEvent::LayoutChanged:
        layoutChanged();
        break;
    }
}

Field* FieldDataLink::field() const
{
    DataSet* ds = dataSet();
    // Looked up by name on each call, because closing the data set destroys its Field objects.
    return ds && ds->isActive() && !fieldName.isEmpty() ? ds->findField(fieldName) : nullptr;
}

bool FieldDataLink::canModify() const
{
    const Field* f = field();
    return !readOnly && f && !f->readOnly();
}

void FieldDataLink::updateRecord()
{
    if (m_modified && editing()) {
        if (onUpdateData) onUpdateData();
        // Cleared after the callback, so text whose writing threw still counts as pending.
        m_modified = false;
    }
}

void FieldDataLink::reset()
{
    m_modified = false;
    if (onDataChange) onDataChange();
}

void FieldDataLink::activeChanged()
{
    // Pending text belonged to the previous data and is dropped, not written.
    m_modified = false;
    if (onActiveChange) onActiveChange();
    if (onDataChange) onDataChange();
}

void FieldDataLink::dataSetChanged()
{
    reset();
}

void FieldDataLink::recordChanged(Field* changed)
{
    // Null means the whole record changed. A change to one field leaves pending text in the
    // controls of other fields alone.
    if (!changed || changed == field()) reset();
}

void FieldDataLink::editingChanged()
{
    if (onEditingChange) onEditingChange();
}

void FieldDataLink::updateData()
{
    if (m_modified) {
        if (onUpdateData) onUpdateData();
        m_modified = false;
    }
}

} // namespace db
