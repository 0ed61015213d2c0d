// One row of an activity's tool table (a CSV file, one tool per row after the header, twenty columns found by
// their header names in any order) and the tool it describes:
//
//   ToolRow row = ToolTable::readRow(*table, r);
//   Tool* tool = ToolTable::makeTool(row);   // null, logged, for a row without "defaultImg"
//
// Value rules: "page" is the integer the cell starts with (none reads as 0, which is the first page); the
// three points are "{x,y}" fractions of the use image, an empty or malformed cell reading as (0, 0); effect
// and logic cells are class names taken as written ("none" is no effect; an empty logic cell is no logic).
#pragma once

#include "depends/component/runtimetool/tool_core/ToolBean.h"

#include "engine/base/Geometry.h"

#include <string>

class CSVParse;
class Tool;

struct ToolRow {
    std::string tag;
    std::string defaultImg, selectImg, useImg;
    int page = 0;
    std::string defaultEffect, beforeEffect, usingEffect, afterEffect, clickEffect;
    std::string logic;
    std::string particle, boneName, soundLoop, soundClick;
    engine::Vec2 dragPoint, responsePoint, actionPoint;
    // Also the tool's item category for the grid; empty: no grid.
    std::string targetPath;
    std::string brushPath;
};

class ToolTable {
public:
    static ToolRow readRow(const CSVParse& table, unsigned row);
    static int readPage(const std::string& cell);
    static engine::Vec2 readPoint(const std::string& cell);
    // The tool with its tag, points and the tool manager's indexes of its effects and logic; null when the
    // row has no normal image.
    static Tool* makeTool(const ToolRow& row);
    // The row's bean for a logic working on the target.
    static ToolBean makeBean(const ToolRow& row, engine::Node* target);
};
