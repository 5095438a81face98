#include "import/known_layouts.h"

#include <array>

namespace glu {

namespace {

using namespace std::string_view_literals;
using Role = ColumnRole;
using Kind = RowKind;

constexpr bool Required = true;
constexpr bool Optional = false;

constexpr KnownColumn Column(std::string_view name, ColumnRole role, bool required = Required) {
    return {name, role, std::nullopt, required, std::nullopt};
}

// A column of values of one kind, or of the row's kind when kind is none.
constexpr KnownColumn Values(std::string_view name, std::optional<RowKind> kind,
                             bool required = Required, std::optional<BgUnit> unit = std::nullopt) {
    return {name, ColumnRole::Value, kind, required, unit};
}

constexpr std::optional<RowKind> RowsKind = std::nullopt;
constexpr BgUnit Mg = BgUnit::MgPerDl;

// FreeStyle LibreView's glucose download, of Libre 1, 2 and 3 alike: a title
// line above the header, a record type per row. Meal and correction insulin
// are the parts of the rapid-acting dose the row already gives, so only the
// doses themselves are read.
constexpr std::array LibreViewColumns{
    Column("device timestamp", Role::DateAndTime),
    Column("record type", Role::Kind),
    Values("historic glucose", Kind::Sensor),
    Values("scan glucose", Kind::Sensor),
    Values("strip glucose", Kind::Meter, Optional),
    Values("rapid-acting insulin", Kind::Dose, Optional),
    Values("long-acting insulin value", Kind::Dose, Optional),
    Values("long-acting insulin", Kind::Dose, Optional),
    Values("carbohydrates", Kind::Carbs, Optional),
};
constexpr std::array LibreViewKinds{
    KindName{"0", Kind::Sensor},  // historic: the sensor's own every 15 or 5 minutes
    KindName{"1", Kind::Sensor},  // a scan
    KindName{"2", Kind::Meter},   // a strip
    KindName{"3", Kind::Other},   // ketones
    KindName{"4", Kind::Dose},    KindName{"5", Kind::Carbs},
    KindName{"6", Kind::Other},  // notes, exercise, time changes
};

// Dexcom Clarity's export: rows of patient, device and alert information
// without a timestamp above the readings; "High" and "Low" for readings
// beyond the sensor's range. The UK's is the English one in mmol/L.
constexpr std::array ClarityColumns{
    Column("timestamp", Role::DateAndTime),
    Column("event type", Role::Kind),
    Values("glucose value", RowsKind),
    Values("insulin value", Kind::Dose, Optional),
    Values("carb value", Kind::Carbs, Optional),
};
constexpr std::array ClarityKinds{
    KindName{"EGV", Kind::Sensor},
    KindName{"Calibration", Kind::Meter},
    KindName{"Insulin", Kind::Dose},
    KindName{"Carbs", Kind::Carbs},
};
constexpr std::array ClarityGermanColumns{
    Column("zeitstempel", Role::DateAndTime),
    Column("ereignistyp", Role::Kind),
    Values("glukosewert", RowsKind),
    Values("insulinwert", Kind::Dose, Optional),
    Values("kohlenhydratwert", Kind::Carbs, Optional),
};
constexpr std::array ClarityGermanKinds{
    KindName{"EGV", Kind::Sensor},          KindName{"EGW", Kind::Sensor},
    KindName{"Kalibrierung", Kind::Meter},  KindName{"Insulin", Kind::Dose},
    KindName{"Kohlenhydrate", Kind::Carbs},
};

// Nightscout's entries, as its API writes them as CSV: without a header,
// the ISO date in UTC, the epoch milliseconds, the sensor's value in mg/dL,
// its trend and the device; with a header where a tool adds one.
constexpr std::array NightscoutColumns{
    Column("datestring", Role::DateAndTime, Optional),
    Column("date", Role::DateAndTime, Optional),
    Values("sgv", Kind::Sensor, Required, Mg),
    Values("mbg", Kind::Meter, Optional, Mg),
    Column("type", Role::Kind, Optional),
    Column("utcoffset", Role::UtcOffset, Optional),
};
constexpr std::array NightscoutKinds{
    KindName{"sgv", Kind::Sensor},
    KindName{"mbg", Kind::Meter},
};
constexpr std::array NightscoutImpliedHeader{"dateString"sv, "date"sv, "sgv"sv, "direction"sv,
                                             "device"sv};

// Tidepool's flattened export: one row a datum, its `time` in UTC and its
// offset from it in minutes, glucose in mmol/L whatever the device showed.
constexpr std::array TidepoolColumns{
    Column("time", Role::DateAndTime),
    Column("timezoneoffset", Role::UtcOffset, Optional),
    Column("type", Role::Kind),
    Values("value", RowsKind),
    Column("units", Role::Unit, Optional),
    Values("normal", Kind::Dose, Optional),
    Values("extended", Kind::Dose, Optional),
    Values("rate", Kind::Basal, Optional),
    Values("carbinput", Kind::Carbs, Optional),
};
constexpr std::array TidepoolKinds{
    KindName{"cbg", Kind::Sensor},  KindName{"smbg", Kind::Meter},  KindName{"bolus", Kind::Dose},
    KindName{"basal", Kind::Basal}, KindName{"wizard", Kind::Carbs}, KindName{"food", Kind::Carbs},
};

// xDrip+'s export for diary programs: a row a time, each column of its own
// kind, the day dotted and day first, glucose in mg/dL.
constexpr std::array XDripColumns{
    Column("day", Role::Date),
    Column("time", Role::Time),
    Values("udt cgms", Kind::Sensor, Required, Mg),
    Values("bg level", Kind::Meter, Optional, Mg),
    Values("ch gr", Kind::Carbs, Optional),
    Values("bolus", Kind::Dose, Optional),
};

// Diabetes Pilot's record file: a `Type` per row, and one `Value` that is a
// reading, a medication's dose or a meal's carbohydrates by it; a glucose
// row's `Label` is its unit. Its `Time` holds the date too unless a `Date`
// column comes beside it.
constexpr std::array DiabetesPilotColumns{
    Column("date", Role::Date, Optional),
    Column("time", Role::Time),
    Column("type", Role::Kind),
    Values("value", RowsKind),
    Column("label", Role::Unit),
};
constexpr std::array DiabetesPilotKinds{
    KindName{"Glucose", Kind::Meter},
    KindName{"Medication", Kind::Dose},
    KindName{"Food", Kind::Carbs},
};

// The sensor readings as glu-export writes them: an ISO date, a 24-hour
// time, the value in the user's unit, or a mark for one beyond the range.
constexpr std::array DiarySensorColumns{
    Column("date", Role::Date),
    Column("time", Role::Time),
    Values("bg", Kind::Sensor),
    Column("bg unit", Role::Unit),
    Column("mark", Role::Mark),
};

constexpr std::span<const KindName> NoKinds;
constexpr std::span<const std::string_view> AlwaysHeader;

// Name, columns, kind names, date order, the header of a file without one.
constexpr std::array Layouts{
    KnownLayout{"the diary's sensor readings", DiarySensorColumns, NoKinds, DateOrder::Open,
                AlwaysHeader},
    KnownLayout{"LibreView", LibreViewColumns, LibreViewKinds, DateOrder::Open, AlwaysHeader},
    KnownLayout{"Dexcom Clarity", ClarityColumns, ClarityKinds, DateOrder::Open, AlwaysHeader},
    KnownLayout{"Dexcom Clarity (Deutsch)", ClarityGermanColumns, ClarityGermanKinds,
                DateOrder::Open, AlwaysHeader},
    KnownLayout{"Nightscout entries", NightscoutColumns, NightscoutKinds, DateOrder::Open,
                NightscoutImpliedHeader},
    KnownLayout{"Tidepool", TidepoolColumns, TidepoolKinds, DateOrder::Open, AlwaysHeader},
    KnownLayout{"xDrip+", XDripColumns, NoKinds, DateOrder::DayFirst, AlwaysHeader},
    KnownLayout{"Diabetes Pilot", DiabetesPilotColumns, DiabetesPilotKinds, DateOrder::Open,
                AlwaysHeader},
};

constexpr std::array GeneralKinds{
    KindName{"sensor", Kind::Sensor},      KindName{"cgm", Kind::Sensor},
    KindName{"egv", Kind::Sensor},         KindName{"sgv", Kind::Sensor},
    KindName{"cbg", Kind::Sensor},         KindName{"historic", Kind::Sensor},
    KindName{"scan", Kind::Sensor},        KindName{"meter", Kind::Meter},
    KindName{"bg", Kind::Meter},           KindName{"glucose", Kind::Meter},
    KindName{"strip", Kind::Meter},        KindName{"smbg", Kind::Meter},
    KindName{"mbg", Kind::Meter},          KindName{"fingerstick", Kind::Meter},
    KindName{"calibration", Kind::Meter},  KindName{"insulin", Kind::Dose},
    KindName{"bolus", Kind::Dose},         KindName{"dose", Kind::Dose},
    KindName{"medication", Kind::Dose},    KindName{"basal", Kind::Basal},
    KindName{"carbs", Kind::Carbs},        KindName{"carbohydrates", Kind::Carbs},
    KindName{"food", Kind::Carbs},         KindName{"meal", Kind::Carbs},
};

}  // namespace

std::span<const KnownLayout> KnownLayouts() {
    return Layouts;
}

std::span<const KindName> GeneralKindNames() {
    return GeneralKinds;
}

}  // namespace glu
