// The ten-years data set: what a shop enters in ten years (5,000 customers,
// 2,000 suppliers, 20,000 goods in category trees; 500,000 sales orders with
// 5 million lines, their outbound notes and some of their returns,
// quotations, contracts, purchase orders with their inbound notes and some of
// their returns, receipts and payments). Master data goes through the master
// store; documents are written with the columns and figures the saves write
// (pinyin initials, a note's profit, a return's figures on its note and the
// order's shipped amount included), linked as the saves and conversions link
// them. The same arguments give the same data.
#pragma once

class Connection;

// Fills conn's new database (as CreateDatabase makes it) with years of
// documents back from today; volume scales the daily volume and the master
// data (1: the figures above; 0.01 a quick set). Each step runs in a
// transaction of its own; with report, its time is printed.
void GenerateShop(Connection& conn, int years, double volume, bool report = true);
