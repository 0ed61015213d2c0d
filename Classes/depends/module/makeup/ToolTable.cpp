/*
 * Turns one row of a tool table into plain data, and that data into a live tool. readRow looks
 * cells up by column name and trims them, sends the page and the three points through the number
 * parsers and keeps the rest as text. makeTool and makeBean then work from the filled ToolRow
 * alone, so neither needs the table. makeTool also registers the row's effects and logic with the
 * shared ToolManager and stores what it returns in the tool.
 */
#include "depends/module/makeup/ToolTable.h"

#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "util/CSVParse.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::string trimmed(const char* text) {
    // Building a std::string from null is undefined, so a null cell is turned into an empty one
    // first.
    std::string cell = text ? text : "";
    const size_t first = cell.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const size_t last = cell.find_last_not_of(" \t");
    // For "  ab " first is 2 and last is 3, so the two characters from index 2 are kept.
    return cell.substr(first, last - first + 1);
}
} // namespace

int ToolTable::readPage(const std::string& cell) {
    return static_cast<int>(std::strtol(cell.c_str(), nullptr, 10));
}

engine::Vec2 ToolTable::readPoint(const std::string& cell) {
    float x = 0;
    float y = 0;
    char close = 0;
    // Three conversions prove that both numbers and one more character were read: "{0.5,0.25}"
    // gives (0.5, 0.25), while "{0.5,0.25" stops at two and gives zero.
    if (std::sscanf(cell.c_str(), " {%f ,%f %c", &x, &y, &close) != 3 || close != '}')
        return engine::Vec2::ZERO;
    return engine::Vec2(x, y);
}

ToolRow ToolTable::readRow(const CSVParse& table, unsigned r) {
    auto cell = [&](const char* column) { return trimmed(table.getDatas(r, column)); };
    ToolRow row;
    row.tag = cell("tag");
    row.defaultImg = cell("defaultImg");
    row.selectImg = cell("selectImg");
    row.useImg = cell("useImg");
    row.page = readPage(cell("page"));
    row.defaultEffect = cell("defaultEffect");
    row.beforeEffect = cell("beforeEffect");
    row.usingEffect = cell("usingEffect");
    row.afterEffect = cell("afterEffect");
    row.clickEffect = cell("clickEffect");
    row.logic = cell("logic");
    row.particle = cell("particle");
    row.boneName = cell("boneName");
    row.soundLoop = cell("soundLoop");
    row.soundClick = cell("soundClick");
    row.dragPoint = readPoint(cell("dragPoint"));
    row.responsePoint = readPoint(cell("responsePoint"));
    row.actionPoint = readPoint(cell("actionPoint"));
    row.targetPath = cell("targetPath");
    row.brushPath = cell("brushPath");
    return row;
}

Tool* ToolTable::makeTool(const ToolRow& row) {
    Tool* tool = Tool::create(row.defaultImg, row.selectImg, row.useImg);
    // Leaving here, before the manager is used, means that a row without a tool registers no
    // effects or logic.
    if (!tool)
        return nullptr;
    tool->setToolTag(row.tag);
    tool->setDragPoint(row.dragPoint);
    tool->setResponsePoint(row.responsePoint);
    tool->setActionPoint(row.actionPoint);
    ToolManager* manager = ToolManager::getInstance();
    tool->setDefaultState(manager->addDefaultEffect(row.defaultEffect));
    tool->setBeforeState(manager->addBeforeEffect(row.beforeEffect));
    tool->setUsingState(manager->addUsingEffect(row.usingEffect));
    tool->setAfterState(manager->addAfterEffect(row.afterEffect));
    tool->setClickState(manager->addClickEffect(row.clickEffect));
    tool->setLogicCode(manager->addLogic(row.logic));
    return tool;
}

ToolBean ToolTable::makeBean(const ToolRow& row, engine::Node* target) {
    ToolBean bean;
    bean.target = target;
    bean.particle = row.particle;
    bean.boneName = row.boneName;
    bean.targetPath = row.targetPath;
    bean.brushPath = row.brushPath;
    bean.soundLoop = row.soundLoop;
    bean.soundClick = row.soundClick;
    return bean;
}
