#!/usr/bin/env bash
# Writes a farm at the program's limits: five enterprises of every kind and
# the aftermath (36 enterprises), each with its own revenue, costs, capital,
# unpaid labour and worksheet figures, made with the program's own commands
# (`new`, `set`, `inventory`) the way the bundled farm is made. Some
# enterprises earn and some lose, so every chart and table has both.
#
# Usage: bench/make-large-farm.sh OUT [CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: bench/make-large-farm.sh OUT [CLI]}
cli=${2:-build/src/ranchbook-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
farm="$work/farm.rbd"

cat >"$work/config.json" <<'JSON'
{"info": {"Name": "Marta Lindqvist", "business": "Five Rivers Cattle Co", "fiscalyearend": "31-12-2026"},
 "cowcalf": ["North Cows", "South Cows", "Purebreds", "Heifer Herd", "Hill Cows"],
 "feeders": ["Backgrounder", "Yearlings", "Finishers", "Grassers", "Custom Lot"],
 "forage":  [{"name": "Alfalfa", "crops": ["Alfalfa"]}, {"name": "Grass Hay", "crops": ["Brome"]},
             {"name": "Silage", "crops": ["Barley Silage"]}, {"name": "Greenfeed", "crops": ["Oat Greenfeed"]},
             {"name": "River Hay", "crops": ["Timothy"]}],
 "pasture": ["Home Quarter", "River Flats", "Hill Lease", "Crown Lease", "Tame Grass"],
 "grain":   [{"name": "Barley", "crops": ["Barley"]}, {"name": "Oats", "crops": ["Oats"]},
             {"name": "Wheat", "crops": ["Wheat"]}, {"name": "Canola", "crops": ["Canola"]},
             {"name": "Peas", "crops": ["Peas"]}],
 "straw":   [{"name": "Barley Straw", "crops": ["Barley Straw"]}, {"name": "Oat Straw", "crops": ["Oat Straw"]},
             {"name": "Wheat Straw", "crops": ["Wheat Straw"]}, {"name": "Pea Straw", "crops": ["Pea Straw"]},
             {"name": "Flax Straw", "crops": ["Flax Straw"]}],
 "other":   ["Custom Hay", "Trucking", "Seed Plant", "Sales Barn", "Farm Shop"]}
JSON
"$cli" new "$farm" --config "$work/config.json"

# `line TABLE COL=VALUE...` appends a line to TABLE: its first cell opens a
# new row, the rest go to that row.
declare -A rows=()
cells=()
line() {
  local table=$1 row
  shift
  row=$((${rows[$table]:-0} + 1))
  rows[$table]=$row
  cells+=("$table:+:$1")
  shift
  for assignment in "$@"; do cells+=("$table:$row:$assignment"); done
}
set_cells() {
  "$cli" set "$farm" "$work/next.rbd" "${cells[@]}"
  mv "$work/next.rbd" "$farm"
  cells=()
}

for i in 1 2 3 4 5; do
  # Cow-calf: herds of 100 to 260 cows selling every calf they raise; the
  # fourth is heifers only and loses.
  cows=$((60 + 40 * i))
  [ "$i" -eq 4 ] && cows=0
  H=memcowcalf$i
  cells+=("$H:1:cowsbredheifers=$cows" "$H:1:bulls=$((2 + i))" "$H:2:cowsbredheifers=1850" "$H:2:bulls=4000"
          "$H:3:bullsteercalves=$((cows * 45 / 100))" "$H:3:Heifercalves=$((cows * 44 / 100))"
          "$H:6:bullsteercalves=$((cows * 45 / 100))" "$H:6:bsweights=$((540 + 10 * i))"
          "$H:6:Heifercalves=$((cows * 44 / 100))" "$H:6:hcweights=$((500 + 10 * i))"
          "$H:10:cowsbredheifers=1900" "$H:10:bulls=4100")
  [ "$i" -eq 4 ] && cells+=("$H:1:yearlingheifers=45" "$H:2:yearlingheifers=1500" "$H:10:yearlingheifers=1600")
  line memRevenue "Description=Calves $i" "Dollars=$((cows * 1150))" Category=Calves "cowcalf$i=1"
  line memRevenue "Description=Culls $i" "Dollars=$((cows * 120 + 3000))" "Category=Breeding herd" "cowcalf$i=1"
  line memExpenses "Description=Hay bought $i" "Dollars=$((cows * 260 + 9000))" "Category=Winter feed" "cowcalf$i=1"
  line memExpenses "Description=Vet $i" "Dollars=$((cows * 45 + 800))" "Category=Veterninary & medicine" "cowcalf$i=1"

  # Feeders: lots of 100 to 500 head; the third buys dear and loses.
  head=$((100 * i))
  line memRevenue "Description=Fed cattle $i" "Dollars=$((head * 1650))" "Category=Feeder/Slaughter Cattle" "feeders$i=1"
  line memExpenses "Description=Feeders bought $i" "Dollars=$((head * (1100 + (i == 3 ? 500 : 0))))" \
    "Category=Cattle Purchases" "feeders$i=1"
  line memExpenses "Description=Ration $i" "Dollars=$((head * 310))" "Category=Winter feed" "feeders$i=1"

  # Forage, grain and straw: yields and prices vary by crop.
  F=memforage$i
  cells+=("$F:2:Units=bales" "$F:2:LbsPerUnit=1400" "$F:2:NumUnits=$((600 + 250 * i))")
  line memRevenue "Description=Hay sales $i" "Dollars=$((18000 + 9000 * i))" "Category=Forage crop" "forage$i=1"
  line memExpenses "Description=Forage fertilizer $i" "Dollars=$((9000 + 2500 * i))" Category=Fertilizer "forage$i=1"
  G=memgrain$i
  cells+=("$G:2:Units=bushels" "$G:2:LbsPerUnit=$((40 + 5 * i))" "$G:2:NumUnits=$((9000 + 4000 * i))")
  line memRevenue "Description=Grain sales $i" "Dollars=$((50000 + 21000 * i))" "Category=Grain crop" "grain$i=1"
  line memExpenses "Description=Seed $i" "Dollars=$((12000 + 3000 * i))" Category=Seed "grain$i=1"
  line memExpenses "Description=Spray $i" "Dollars=$((9000 + 6000 * i))" Category=Chemicals "grain$i=1"
  S=memstraw$i
  cells+=("$S:2:Units=bales" "$S:2:LbsPerUnit=900" "$S:2:NumUnits=$((300 + 150 * i))")
  line memRevenue "Description=Straw sales $i" "Dollars=$((2500 + 1500 * i))" "Category=Grazing/Aftermath/Straw" "straw$i=1"
  line memExpenses "Description=Baling $i" "Dollars=$((1500 + 900 * i))" "Category=Custom work & Spec. labour" "straw$i=1"

  # Pasture: grazing by the herds and the grass cattle.
  line mempasture$i "Description=Cows $i" "NumAnimals=$((50 + 20 * i))" AUE=1 "NumDays=$((90 + 15 * i))" \
    "Dollars=$((22 + i))" "cowcalf$i=1"
  line mempasture$i "Description=Grassers $i" "NumAnimals=$((30 + 10 * i))" AUE=0.7 NumDays=100 Dollars=25 feeders4=1
  line memExpenses "Description=Fencing $i" "Dollars=$((2000 + 1200 * i))" "Category=Repairs - Buildings /Corrals" "pasture$i=1"

  # Other enterprises: the fifth runs at a loss.
  line memRevenue "Description=Other income $i" "Dollars=$((15000 + 8000 * i))" Category=Miscellaneous "other$i=1"
  line memExpenses "Description=Other costs $i" "Dollars=$((9000 + 6000 * i + (i == 5 ? 30000 : 0)))" \
    "Category=Utilities & Miscellaneous" "other$i=1"
  line memother$i "Description=Supplies $i" BegQuantity=10 BegPrice=100 "EndQuantity=$((8 + i))" EndPrice=105
done

# Costs shared across enterprises: machinery, buildings, rent, taxes,
# interest, wages and the family's own labour.
all=()
for kind in cowcalf feeders forage pasture grain straw other; do
  for i in 1 2 3 4 5; do all+=("$kind$i=$((1 + (i + ${#kind}) % 3))"); done
done
line memMachinery "Description=Tractors" CurrentValue=420000 "DeprType=Power machinery" "${all[@]}"
line memMachinery "Description=Haying line" CurrentValue=180000 "DeprType=Non-power machinery" \
  forage1=1 forage2=1 forage3=1 forage4=1 forage5=1 straw1=1 straw2=1
line memBuildings "Description=Barns and pens" CurrentValue=350000 DeprType=Standard \
  cowcalf1=2 cowcalf2=2 cowcalf3=1 feeders1=1 feeders2=1 feeders3=2 feeders5=1
line memExpenses "Description=Land rent" Dollars=95000 "Category=Crop Share / Rent" \
  grain1=1 grain2=1 grain3=2 grain4=2 grain5=1 forage2=1 forage5=1
line memExpenses "Description=Taxes and insurance" Dollars=38000 "Category=Taxes Water Rates & Insurance" "${all[@]}"
line memExpenses "Description=Mortgage interest" Dollars=61000 "Category=Capital Interest" "${all[@]}"
line memExpenses "Description=Hired wages" Dollars=140000 "Category=Paid labour & benefits" "${all[@]}"
line memExpenses "Description=Fuel" Dollars=72000 Category=Fuel "${all[@]}"
line memUnpaid "Description=Owner" Hours=2800 DPerHour=25 cowcalf1=3 cowcalf2=2 feeders1=2 grain1=2 forage1=1 other1=1
line memUnpaid "Description=Family" Hours=1500 DPerHour=18 cowcalf3=1 cowcalf5=1 feeders2=1 pasture1=1 straw1=1 other2=1
set_cells

for i in 1 2 3 4 5; do
  head=$((100 * i))
  "$cli" inventory "$farm" "$farm" "feeders$i" purchases "Bought $i|$head|$((550 + 20 * i))||"
  "$cli" inventory "$farm" "$farm" "feeders$i" sales "Sold $i|$((head - 2))|$((880 + 15 * i))||"
  "$cli" inventory "$farm" "$farm" "feeders$i" ending "On hand $i|2|700||2.30"
done

mkdir -p "$(dirname "$out")"
"$cli" save "$farm" "$out"
echo "wrote $out"
