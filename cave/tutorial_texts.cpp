// The lesson texts of the tutorial, one per lesson. Sentences are separated
// by two spaces; the lesson page wraps each text to its width.
#include "cave/map_codes.h"

// Supplies the tutorial's wording as a constant table whose position is the lesson number, from 0
// to 36. The compiler joins neighbouring literals, so only a comma ends a lesson: dropping one
// would merge two lessons, move every later text down by one and leave a null pointer in the last
// place without a compile error. A piece that continues on the next line ends in its own space, or
// two after a full stop, because joining adds none. Keys, times and scores such as R, 20 seconds
// and 100,000 points are plain words here, so a changed rule needs its sentence changed by hand.
const char* const builtInLessonTexts[NUM_TUTORIAL_TEXTS] = {
    // 0: the main task, the gem icon, suicide, lives.
    "Welcome to the caves, Nubb!  Your task in every level is to collect all of the gems and then "
    "reach the exit before the time runs out.  The gem icon at the bottom of the screen shows how "
    "many gems are still waiting for you.  If you ever get stuck, use suicide (default: R) to "
    "restart the level.  Don't worry about your lives for now, they cannot run out during these "
    "lessons.",
    // 1: the exit switch and the speech bubble.
    "In some levels the exit stays shut until you use the exit switch by walking over it.  Keep an "
    "eye on Nubb's speech bubble: it tells you when it is time to use a switch and when the exit "
    "is open.  The exit-switch icon at the bottom of the screen shows that a switch still has to "
    "be used.",
    // 2: falling boulders and pushing.
    "Boulders fall when nothing holds them up, and a boulder that lands on Nubb will kill him.  "
    "You can push a boulder left or right by walking into it.  You can only push one boulder at a "
    "time, and only when the way behind it is free.",
    // 3: rolling off curved tops.
    "Boulders do not only fall.  They roll off curved tops, such as other boulders, gems and "
    "curved pieces of wall, so watch what is resting above and beside you.",
    // 4: large levels and the map.
    "This level is larger than the screen.  A map will help you find your way, but you must pick "
    "it up before you can look at it with the map control (default: SPACE).  Remember that "
    "suicide (default: R) restarts the level if things go wrong.",
    // 5: safes and keys.
    "Some gems are locked away in safes.  Collect the key and the safes open, turning into gems "
    "that you can collect.  Take care: objects may start to fall when the gems appear.",
    // 6: four safe colours.
    "Safes come in four colours, and each key opens only the safes of its own colour.  You must "
    "collect one key of every colour that is present in the level.",
    // 7: transporters.
    "Transporters let you travel quickly from one part of a level to another, and using them is "
    "one of the main tasks.  Every transporter must be used, and each can be used only once, so "
    "think about the order you take them in.  A transporter always leads to the same place.",
    // 8: blocked destinations.
    "A transporter sends Nubb to its destination even when a wall or a boulder is standing there, "
    "and that will be the end of him.  Make sure the destination is clear before you step in.",
    // 9: one-way arrows.
    "One-way arrows move Nubb in the direction they point without any help from you.  Step on one "
    "and see where it takes you.",
    // 10: traps on one-way paths.
    "One-way paths can lead you into traps that you cannot get out of.  When you find yourself "
    "stuck, restart the level and try another way.",
    // 11: time doors.
    "Time doors are opened by a door switch.  The doors stay open for a while, and the countdown "
    "only starts when Nubb steps off the switch.  When fewer than 20 seconds remain, the seconds "
    "left are shown on the doors.",
    // 12: pushing through doors.
    "Boulders and eggs can be pushed through an open time door, as long as you are quick about "
    "it.",
    // 13: closing doors destroy objects.
    "Any object that is standing in a time door when it closes is destroyed.  Sometimes that is "
    "exactly what you need.",
    // 14: eggs and monsters.
    "Eggs break when they fall and release a monster that hunts Nubb.  All of the monsters must be "
    "killed to finish the level.  A boulder that is dropped or pushed onto a monster kills it.",
    // 15: eggs kill monsters too.
    "It is not only boulders that can do the job.  A dropped or pushed egg kills a monster just as "
    "well.",
    // 16: doors destroy eggs.
    "A closing time door destroys eggs too.  Pushing an egg into a door before it closes is a "
    "safe way to get rid of a monster before it has even hatched.",
    // 17: pulsators.
    "Pulsators are blind.  They follow the wall on their left, and when one reaches a cage it "
    "turns into a gem.  Do not touch a pulsator: it kills Nubb at once.",
    // 18: particular cages.
    "In some levels the pulsators have to be guided into particular cages.  Change the walls they "
    "follow to lead them where they need to go.",
    // 19: pulsators running in circles.
    "Taking away objects near a pulsator can leave it running round in small circles.  A boulder "
    "placed in its way can put it back on track.",
    // 20: blockades.
    "Blockades are hard to see, but they close behind Nubb as soon as he has walked through them.  "
    "Plan your route so that you do not shut yourself in.",
    // 21: blockades as tools.
    "Blockades can be useful, too.  A closed blockade can help to guide a pulsator and can stop a "
    "boulder from rolling where you do not want it.",
    // 22: pressure pads.
    "A pressure pad destroys one cell of the level, whatever it holds, when you step on it.  The "
    "symbol that appears tells you what you have done: \"!\" means it was safe, \"?\" means the "
    "cell may have been needed, and \"OH!\" means you cannot finish the level now and should "
    "start again.",
    // 23: pads destroying pads.
    "Pads can destroy other pads.  Use this to clear away traps before you walk into them.",
    // 24: eggs over pad targets.
    "An egg that is resting over a pad's target is destroyed before it can hatch when the pad is "
    "fired.",
    // 25: gloop.
    "Gloop grows and spreads through every open space it can reach, and it is deadly to Nubb.  "
    "You can stop it by blocking it in.",
    // 26: gloop kills monsters.
    "Gloop does not only kill Nubb.  It kills hatched monsters too, so let it do some of your work "
    "for you.",
    // 27: skulls.
    "Skulls never move, but they kill Nubb as soon as he touches one.  Keep well away from them.",
    // 28: task doors and the gem door.
    "Task doors block your way until a task is done.  The gem task door opens when all of the "
    "gems have been collected.",
    // 29: the safe door.
    "The safe task door opens when all of the safes have been opened.  Find every key first.",
    // 30: the transporter door.
    "The transporter task door opens when all of the transporters have been used.  Choose your "
    "order with care.",
    // 31: the monster door.
    "The monster task door opens when all of the monsters have been killed.  Eggs count as "
    "monsters too.",
    // 32: the pulsator door.
    "The pulsator task door opens when all of the pulsators have been caged.  Guide each one to a "
    "cage.",
    // 33: timer resets.
    "Timer resets set the level clock back to the time the level started with.  Save them for "
    "when you really need them.",
    // 34: bonus letters.
    "Collect the five letters B, O, N, U and S.  Each one pays points, and all five together pay "
    "a much bigger bonus.  You do not need them to finish a level.",
    // 35: hearts and extra lives.
    "The heart gives you an extra life.  You also earn an extra life every 100,000 points.",
    // 36: auto-play.
    "Auto-play: after a restart the game replays your previous attempt until you take over by "
    "pressing a direction.  The keys 1 to 3 set how fast the replay runs, and it slows down to "
    "normal speed when it gets close to the point where you died.  You can switch auto-play off "
    "in the options.  This last lesson is a test, and after it the game returns to the main "
    "menu.",
};
