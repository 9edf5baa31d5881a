#!/usr/bin/env python3
"""Rough Monte Carlo of a whole run, read from Resources/DataList and config.yml.

It plays the game's own numbers (attack and defence strengths, the 35/36 defence curve, the
+-12.5 % damage spread, energy speeds, regeneration, MP upkeep, level-ups from the EXP table, drop
and spawn tables) but not the maze: every fight is one enemy at a time, reached after a fixed
number of steps. Two players are compared:

  careful   strikes first, opens with darts, throwing items and shots, drinks healing below 40 %
            HP and food below 30 MP, equips the best gear it finds and reads strengthening scrolls;
  careless  equips what it finds, heals only below 15 % HP and eats only when starving, reads,
            throws and shoots nothing, lets half of the enemies strike first, takes a fifth of its
            fights two at a time and walks more.

Both meet about half of a floor's first enemies and half of those that appear later.

Usage: python3 tools/balance/simulate.py [--runs N] [--seed S] [--resources DIR]
"""
import argparse
import collections
import os
import random
import re

Style = collections.namedtuple(
    "Style", "name first_strike pair_chance heal_below eat_below uses_missiles reads steps")
STYLES = (
    Style("careful", 1.0, 0.0, 0.40, 30, True, True, 110),
    Style("careless", 0.5, 0.2, 0.15, 1, False, False, 130),
)


def read_table(path):
    """Rows as dicts, split like the game's loader: empty pieces vanish."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f.read().replace("\r\n", "\n").split("\n") if line]
    header = [c for c in lines[0].split(",") if c]
    rows = []
    for line in lines[1:]:
        cells = [c for c in line.split(",") if c]
        rows.append(dict(zip(header, cells)))
    return rows


def split_list(cell):
    return [c for c in cell.split(";") if c]


def read_params(cell):
    params = {}
    for entry in split_list(cell):
        pieces = entry.split(":")
        if len(pieces) >= 2:
            params[pieces[0]] = pieces[1]
    return params


def read_config_number(text, key, default):
    match = re.search(r"^\s*%s:\s*([-0-9.]+)" % key, text, re.MULTILINE)
    return float(match.group(1)) if match else default


class Data:
    def __init__(self, resources):
        d = os.path.join(resources, "DataList")
        self.characters = {r["ID"]: r for r in read_table(os.path.join(d, "CharacterParameter.csv"))}
        self.levels = read_table(os.path.join(d, "PlayerEXPTable.csv"))
        self.spawns = {int(r["FloorID"]): split_list(r["SpawnEnemyIds"])
                       for r in read_table(os.path.join(d, "EnemySpawnTable.csv"))}
        self.items = {r["ID"]: r for r in read_table(os.path.join(d, "ItemData.csv"))}
        self.drops = {}
        for r in read_table(os.path.join(d, "ItemDropTable.csv")):
            ids = split_list(r["DropItemIds"])
            weights = [int(w) for w in split_list(r["DropItemProbs"])]
            self.drops[int(r["FloorID"])] = list(zip(ids, weights))
        with open(os.path.join(resources, "config.yml"), encoding="utf-8") as f:
            config = f.read()
        self.cure_hp_rate = read_config_number(config, "CureHPRate", 0.005)
        self.use_mp_count = int(read_config_number(config, "UseMPActionCount", 10))
        self.clear_floor = int(read_config_number(config, "ClearFloor", 20))

    def level_row(self, exp):
        """The row of the level reached with exp points, as the game instance finds it."""
        for row in self.levels:
            if int(row["EXP"]) > exp:
                return self.row_of_level(int(row["ID"]) - 1)
        return self.row_of_level(len(self.levels))

    def row_of_level(self, level):
        for row in self.levels:
            if row["ID"] == str(level):
                return row
        return None


def damage_value(rng, attack, defense):
    base = attack * (35.0 / 36.0) ** defense
    r = 2.0 * (rng.getrandbits(32) % 16777215) / 16777215 - 1.0
    return max(1, int(base / 8 * r + base))


class Player:
    def __init__(self, data):
        rec = data.characters["Player"]
        self.data = data
        self.hp = self.max_hp = int(rec["HP"])
        self.mp = self.max_mp = 100
        self.attack = int(rec["Attack"])
        self.defense = int(rec["Defense"])
        self.power = int(rec["Power"])
        self.exp = 0
        self.level = 1
        self.weapon = 0.0
        self.armor = 0.0
        self.regen = 0.0
        self.actions = 0
        self.heals, self.foods, self.missiles = [], [], []

    def attack_strength(self):
        return (int(self.weapon / 2) + self.power + 8) * self.attack // 16

    def defense_strength(self):
        return self.defense + int(self.armor / 2)

    def act(self, style):
        """One finished action: MP upkeep and regeneration, as the player's control does."""
        self.actions += 1
        if self.actions % self.data.use_mp_count == 0:
            self.mp = max(0, self.mp - 1)
        if self.mp > 0:
            self.regen += self.max_hp * self.data.cure_hp_rate
            whole = int(self.regen)
            self.regen -= whole
            self.hp = min(self.max_hp, self.hp + whole)
        else:
            self.regen = 0.0
            self.hp -= 1
        if self.mp < style.eat_below and self.foods:
            self.mp = min(self.max_mp, self.mp + self.foods.pop())

    def gain(self, rng, exp):
        old = self.data.level_row(self.exp)
        new = self.data.level_row(self.exp + exp)
        if old is not None and new is not None and old["ID"] != new["ID"]:
            self.level += 1
            self.attack += int(new["BaseAttackStrength"]) - int(old["BaseAttackStrength"])
            lo, hi = int(new["MinHPAddValue"]), int(new["MaxHPAddValue"])
            up = int(lo + (hi - lo + 1) * rng.random())
            self.max_hp += up
            self.hp += up
        self.exp += exp

    def take(self, item_id, style):
        item = self.data.items[item_id]
        params = read_params(item["ComponentParams"])
        names = split_list(item["ComponentNames"])
        if "Weapon" in names:
            self.weapon = max(self.weapon, float(params["WeaponAttack"]) + 1)
        elif "Armor" in names:
            self.armor = max(self.armor, float(params["ArmorDefense"]) + 1)
        elif "DrinkCureHP" in names:
            self.heals.append(float(params["CureHPValue"]))
        elif "DrinkCureMP" in names or "DrinkCureMPNoLog" in names:
            self.foods.append(float(params["CureMPValue"]))
        elif "DrinkMaxHPPlus" in names:
            self.max_hp += int(float(params["AddMaxHP"]))
            self.hp += int(float(params["AddMaxHP"]))
        elif "DrinkPowerPlus" in names:
            self.power += int(params["PowerPlusValue"])
        elif "ReadItemBuff" in names and style.reads:
            value = int(params["BuffValue"])
            if params["BuffTargetType"] == "1" and self.weapon:
                self.weapon += value
            elif params["BuffTargetType"] == "2" and self.armor:
                self.armor += value
        elif "ThrowDarts" in names:
            self.missiles += [(10, float(params["HitDexterity"]))] * 3
        elif "ThrowHitDamage" in names and "CommonDrink" not in names:
            self.missiles.append((int(params["DamageValue"]), float(params["HitDexterity"])))
        elif "ShotHitDamage" in names:
            self.missiles += [(int(params["DamageValue"]), 1.0)] * 3

    def drink_heal(self):
        self.hp = min(self.max_hp, self.hp + int(self.heals.pop()))


def enemy_attacks_per_turn(speed):
    return {0: 0.5, 1: 1.0, 2: 2.0, 3: 3.0}[min(speed // 10, 3)]


def fight(rng, player, enemy, style):
    """Melee until one side drops; True when the player survives."""
    hp = int(enemy["HP"])
    attack = int(enemy["Attack"]) + 1
    defense = int(enemy["Defense"])
    pair = rng.random() < style.pair_chance
    rate = enemy_attacks_per_turn(int(enemy["ActionEnergyCureValue"])) * (2 if pair else 1)
    while style.uses_missiles and player.missiles and hp > 2 * player.attack_strength():
        damage, dexterity = player.missiles.pop()
        if rng.random() <= dexterity:
            hp -= damage
        player.act(style)
    owed = 0.0 if rng.random() < style.first_strike else rate
    while True:
        while owed >= 1.0:
            owed -= 1.0
            player.hp -= damage_value(rng, attack, player.defense_strength())
            if player.hp <= 0:
                return False
            if player.hp < style.heal_below * player.max_hp and player.heals:
                player.drink_heal()
                owed += rate
        hp -= damage_value(rng, player.attack_strength(), defense)
        player.act(style)
        if player.hp <= 0:
            return False
        if hp <= 0:
            player.gain(rng, int(enemy["EXP"]))
            return True
        owed += rate


def pick(rng, pairs):
    total = sum(w for _, w in pairs)
    x = total * rng.random()
    running = 0
    for item_id, weight in pairs:
        running += weight
        if running >= x:
            return item_id
    return pairs[-1][0]


def play_run(rng, data, style):
    """The last floor reached and the player's level on each floor."""
    player = Player(data)
    levels = {}
    for floor in range(1, data.clear_floor + 1):
        levels[floor] = player.level
        for _ in range(rng.randint(5, 10)):
            player.take(pick(rng, data.drops[floor]), style)
        fights = int(0.5 * rng.randint(5, 10) + 0.5 * (style.steps // 20))
        walk = style.steps // (fights + 1)
        for _ in range(fights):
            for _ in range(walk):
                player.act(style)
                if player.hp <= 0:
                    return floor, levels
            enemy = data.characters[rng.choice(data.spawns[floor])]
            if not fight(rng, player, enemy, style):
                return floor, levels
            if rng.random() < 0.2:
                player.take(pick(rng, data.drops[floor]), style)
    return data.clear_floor + 1, levels


def main():
    parser = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--resources", default=os.path.join(here, "..", "..", "Resources"))
    parser.add_argument("--runs", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    data = Data(args.resources)
    rng = random.Random(args.seed)
    for style in STYLES:
        ends, level_sums = [], {f: 0 for f in range(1, data.clear_floor + 1)}
        for _ in range(args.runs):
            end, levels = play_run(rng, data, style)
            ends.append(end)
            for f, lv in levels.items():
                level_sums[f] += lv
        cleared = sum(1 for e in ends if e > data.clear_floor) / len(ends)
        ends.sort()
        median = ends[len(ends) // 2]
        print("%-9s cleared %5.1f %%   median last floor %s" % (
            style.name, 100 * cleared, "cleared" if median > data.clear_floor else median))
        for f in (1, 5, 10, 15, 20):
            alive = sum(1 for e in ends if e >= f)
            if alive:
                print("  floor %2d: %5.1f %% reach it, at level %4.1f on average" % (
                    f, 100.0 * alive / len(ends), level_sums[f] / alive))
    print_matchups(data)


def print_matchups(data):
    """Hits to kill and damage per hit when an enemy first appears.

    The player is taken at the level the careful runs reach there (about 0.8 x floor) with gear
    of strength 5 + floor (the best weapon and shield found so far, +1 each)."""
    print("\nenemy            floors   vs level  hits-to-kill  dmg/hit  of HP")
    floors_of = {}
    for floor, ids in data.spawns.items():
        for i in ids:
            floors_of.setdefault(i, set()).add(floor)
    for enemy_id, floors in floors_of.items():
        enemy = data.characters[enemy_id]
        first = min(floors)
        level = min(max(1, round(0.8 * first)), len(data.levels))
        row = data.row_of_level(level)
        attack = int(row["BaseAttackStrength"])
        weapon = min(28, 5 + first)
        armor = min(28, 5 + first)
        strength = (weapon // 2 + 16) * attack // 16
        hp = int(data.characters["Player"]["HP"])
        for lv in range(2, level + 1):
            r = data.row_of_level(lv)
            hp += (int(r["MinHPAddValue"]) + int(r["MaxHPAddValue"])) // 2
        dealt = strength * (35.0 / 36.0) ** int(enemy["Defense"])
        taken = (int(enemy["Attack"]) + 1) * (35.0 / 36.0) ** (armor // 2)
        print("%-16s %2d-%-2d       %2d     %5.1f       %5.1f   %4.0f %%" % (
            enemy_id, first, max(floors), level, int(enemy["HP"]) / max(dealt, 1), taken,
            100 * taken / hp))


if __name__ == "__main__":
    main()
