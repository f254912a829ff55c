// SPDX-License-Identifier: GPL-3.0-or-later

// The log-in figure: from the press of Log In to the list of 50 titles painted,
// against the floor's list of the same statement painted in a bare QListView, and
// against the floor's list alone.

#include "CatalogBench.h"

#include "res/resource.h"

Figure CatalogBench::LogIn()
{
    UseTable("bench_small");
    Figure figure{"log in, 50 titles painted", "floor + 50 rows in a bare QListView", 1.2};
    Pairs(figure, quickRounds_,
          [&] {
              floorModel_.Clear();  // empty, as the logged-out dialog's list is
              Settle();
              double raw = 0;
              const double painted = FloorListPainted(ListTitlesText, nullptr, raw);
              figure.rawFloor.push_back(raw);
              return painted;
          },
          [&] {
              dialog_.OnProgramLogout();
              Settle();
              SetText(IDC_LOGIN_ID, user_);
              SetText(IDC_PASSWORD, password_);
              Settle();  // what the typing changed is painted before the press
              const auto start = Clock::now();
              listWatch_.Arm([&] { return list_->model()->rowCount() > 0; });
              Click(IDC_LOGIN);
              Require(listWatch_.Wait(), "the list after log-in was never painted");
              return MsSince(start);
          });
    return figure;
}
