% rng: the start state, seeding, generator choice, the report and its refusals.
s = rng;
check('fresh seed', s.Seed, int64(0));
check('fresh type', s.Type, "twister");
check('first draw of a fresh process', rand, 0.59284461651668263);
rng(5); s = rng;
check('seed 5', s.Seed, int64(5));
check('type kept', s.Type, "twister");
before = rng(9, 'linear');
check('report is the state before', [double(before.Seed), strcmp(before.Type, "twister")], [5 1]);
s = rng;
check('linear reported', {s.Seed, s.Type}, {int64(9), "linear"});
rng(5, 'linear');
check('linear seed 5', rand(1, 3), [0.42516224544981351 0.45805638512730401 0.94844885949821955]);
rng(0, 'subtract');
check('subtract seed 0 is the default subtract engine', rand(1, 3), [0.8513621671785 0.5116544964348344 0.51525471673004575]);
rng(1, 'subtract'); rng('default'); s = rng;
check('default after subtract', {s.Seed, s.Type, rand(1, 3)}, ...
      {int64(0), "twister", [0.59284461651668263 0.84426574425659828 0.85794561998982988]});
rng(7); a = rand(1, 3); rng(7 + 2^32); s = rng;
check('seeds 2^32 apart: one stream', rand(1, 3), a);
check('the seed is reported as given', s.Seed, int64(7 + 2^32));
rng(true); s = rng; check('logical seed', s.Seed, int64(1));
rng(int8(7)); s = rng; check('int8 seed', s.Seed, int64(7));
clock_before = floor(posixtime(datetime('now', 'TimeZone', 'UTC')));
rng('shuffle', 'subtract'); s = rng;
clock_after = ceil(posixtime(datetime('now', 'TimeZone', 'UTC')));
check('shuffle seeds from the clock', [double(s.Seed) >= clock_before, double(s.Seed) <= clock_after, ...
      strcmp(s.Type, "subtract")], [true true true]);
rng('default');
rng(3)
errors({'negative', @() rng(-1); 'fraction', @() rng(1.5); 'Default', @() rng('Default'); ...
        'empty text', @() rng(''); 'complex', @() rng(1i); 'matrix', @() rng([1 2]); ...
        'generator case', @() rng(1, 'Twister'); 'generator number', @() rng(1, 2); ...
        'default with generator', @() rng('default', 'twister'); 'three', @() rng(1, 'twister', 3)});
s = rng;
check('failed calls change nothing', {s.Seed, s.Type}, {int64(3), "twister"});
