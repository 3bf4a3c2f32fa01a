[qmth_profile]
[progress]
Set
0
5
-1
[name]
Cy
