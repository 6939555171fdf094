#pragma once
// How grids and data-aware edits follow a data set: a data source names the data set, and each
// control holds a data link on the source. The link hears when the data set opens or closes,
// scrolls, changes a record or a field, changes state, and when it must write its pending
// editor contents into the fields (before a post).

#include "platform/db/DataSet.h"

#include <functional>
#include <vector>

namespace db {

class DataLink;

class DataSource {
public:
    explicit DataSource(DataSet* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* dataSet() const { return m_dataSet; }
    void setDataSet(DataSet* dataSet);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    DataSetState state() const;
    // Data-aware controls put the data set into edit state when the user types, unless off.
    bool autoEdit = true;
    // Puts the data set into edit state when autoEdit allows it and it is browsing.
    void edit();

    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;
    std::function<void(DataSource&)> onUpdateData;

private:
    friend class DataSet;
    friend class DataLink;
    void dataEvent(DataEvent event, Field* field, int info);
    void addLink(DataLink* link);
    void removeLink(DataLink* link);

    DataSet* m_dataSet = nullptr;
    bool m_enabled = true;
    std::vector<DataLink*> m_links;
};

class DataLink {
public:
    DataLink() = default;
    virtual ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return m_source; }
    void setDataSource(DataSource* source);
    DataSet* dataSet() const { return m_source ? m_source->dataSet() : nullptr; }
    bool active() const;
    bool editing() const;
    bool readOnly = false;
    // Puts the data set into edit state for the control; false when that is not allowed.
    bool edit();

protected:
    virtual void activeChanged() {}
    virtual void dataSetChanged() {}
    virtual void dataSetScrolled(int distance) { dataSetChanged(); }
    virtual void recordChanged(Field* field) {}
    virtual void editingChanged() {}
    virtual void updateData() {}
    virtual void layoutChanged() { dataSetChanged(); }

private:
    friend class DataSource;
    void dataEvent(DataEvent event, Field* field, int info);
    DataSource* m_source = nullptr;
};

// The link of a single-field control (edit, check box, combo box).
class FieldDataLink : public DataLink {
public:
    QString fieldName;
    Field* field() const;
    bool canModify() const;

    std::function<void()> onDataChange;      // show the field's value
    std::function<void()> onEditingChange;
    std::function<void()> onUpdateData;      // write the control's text into the field
    std::function<void()> onActiveChange;

    // The control's text was changed by the user and waits for updateData.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes the control's pending text into the field now (leaving the control).
    void updateRecord();
    void reset();

protected:
    void activeChanged() override;
    void dataSetChanged() override;
    void recordChanged(Field* field) override;
    void editingChanged() override;
    void updateData() override;

private:
    bool m_modified = false;
};

} // namespace db
