#pragma once
// The pages of a data-object wizard that load their settings from a data source and write them into one:
// the data-source type page and the page of each kind. SaveTo may be called any number of times (for the
// preview text while the wizard runs, and for the result on Finish); each kind page but the constant page
// ignores a source of another class.

class CDataSource;

class TIDataSourcePg {
public:
    virtual ~TIDataSourcePg() = default;
    // Called before the page's window exists.
    virtual void LoadFrom(CDataSource* source) = 0;
    // Reads the page's controls first when its window exists.
    virtual void SaveTo(CDataSource* source) = 0;
};
